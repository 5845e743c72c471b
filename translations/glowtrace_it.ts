<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Informazioni su Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Dagli sviluppatori di Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Contatti: vedere il README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>in alto</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>in alto a destra</translation>
    </message>
    <message>
        <source>right</source>
        <translation>a destra</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>in basso a destra</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>in basso</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>in basso a sinistra</translation>
    </message>
    <message>
        <source>left</source>
        <translation>a sinistra</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>in alto a sinistra</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rossa</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gialla</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>white</source>
        <translation>bianca</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blu</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>arancione</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>ciano</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tabellone</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lampada %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punteggio</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Osservare</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Turno del giocatore</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Punteggio %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nuova partita</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Come giocare</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Principiante</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzato</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>NESSUN LIVELLO</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Record (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Serie migliore</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>In attesa di una nuova partita</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Partita in corso</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Provare &quot;glowtrace --help&quot; per maggiori informazioni.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>argomento inatteso</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>opzione sconosciuta</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>valore mancante per l&apos;opzione</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>né XDG_DATA_HOME né HOME sono un percorso assoluto</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>impossibile eseguire nella directory dei dati (%1); il gioco resta nella directory di lavoro</translation>
    </message>
    <message>
        <source>Usage: glowtrace [OPTION]...
Glowtrace, a memory game: watch the lamps on the star light up, then click them in the same order.

      --data-dir   run in ~/.local/share/glowtrace (or $XDG_DATA_HOME/glowtrace), as menus start it
  -h, --help       print this help and exit
  -v, --version    print the version and exit

Qt&apos;s own options work too, for example -platform NAME, -display HOST:SCREEN, -style NAME,
-stylesheet FILE, -qwindowgeometry WxH+X+Y, -reverse.
The high scores are kept in GLOWTRACE.DAT in the directory the game runs in.

Keys: 1 to 8 press the lamps, the keypad&apos;s digits by place (8 the top lamp, then clockwise
9 6 3 2 1 4 7); between games a lamp key plays its tone. Ctrl+N new game, F1 How to Play,
Ctrl+Q quit. A screen reader such as Orca says the game&apos;s turns; Orca&apos;s desktop layout takes
the keypad for itself, so with Orca running play with the main row&apos;s keys.
</source>
        <translation>Uso: glowtrace [OPZIONE]...
Glowtrace, un gioco di memoria: guardare le lampade della stella accendersi, poi fare clic su di esse nello stesso ordine.

      --data-dir   esegue il gioco in ~/.local/share/glowtrace (o $XDG_DATA_HOME/glowtrace), come dai menu
  -h, --help       mostra questo aiuto ed esce
  -v, --version    mostra la versione ed esce

Funzionano anche le opzioni proprie di Qt, per esempio -platform NOME, -display HOST:SCHERMO, -style NOME,
-stylesheet FILE, -qwindowgeometry LARGHEZZAxALTEZZA+X+Y, -reverse.
I record sono salvati in GLOWTRACE.DAT, nella directory in cui viene eseguito il gioco.

Tasti: da 1 a 8 premono le lampade, le cifre del tastierino numerico secondo la posizione (8 la lampada
in alto, poi in senso orario 9 6 3 2 1 4 7); tra una partita e l&apos;altra un tasto di lampada ne suona il tono.
Ctrl+N nuova partita, F1 Come giocare, Ctrl+Q esci. Un lettore di schermo come Orca annuncia i turni del
gioco; la disposizione desktop di Orca riserva a sé il tastierino: con Orca usare la riga dei numeri.
</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Glowtrace</source>
        <translation>Glowtrace</translation>
    </message>
    <message>
        <source>Memory Game</source>
        <translation>Gioco di memoria</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Osservare le lampade della stella accendersi e ripetere la sequenza</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>memoria;sequenza;lampade;luci;stella;</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Inserire al massimo %1 caratteri.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>HowToPlay</name>
    <message>
        <source>01. Click &quot;New Game&quot; button.
02. You will see a light flash.
03. You must click on the light.
04. The light will flash again, and will be followed by another light.
05. You must now click on both lights, in the same sequence as was shown.
06. Each time you complete a sequence, a new light will be added to the end of the sequence.
07. The object of the game is to see how many lights in sequence you can remember.
</source>
        <translation>01. Fare clic sul pulsante «Nuova partita».
02. Una luce lampeggia.
03. Fare clic su quella luce.
04. La luce lampeggia di nuovo, seguita da un&apos;altra luce.
05. Fare clic su entrambe le luci, nello stesso ordine in cui sono state mostrate.
06. Ogni volta che si completa una sequenza, una nuova luce viene aggiunta alla fine.
07. Lo scopo del gioco è ricordare la sequenza di luci più lunga possibile.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Nuova partita	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Principiante</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avanzato</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Come giocare</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;Informazioni su Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Livello</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;iuto</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Partita persa!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Errore durante il salvataggio o la creazione del file dei record</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Errore durante la lettura del file dei record</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>I record non possono essere salvati in %1 (%2).

Vengono salvati in %3.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Ripetere sequenze sempre più lunghe di lampade accese su una stella di bronzo</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace è un gioco di memoria. Otto lampade si trovano sulle punte di una stella di bronzo. Il gioco accende una sequenza casuale, ogni lampada con il proprio suono, e occorre ripeterla facendo clic sulle lampade nello stesso ordine. Ogni sequenza ripetuta si allunga di una lampada e viene mostrata un po&apos; più velocemente; il primo errore termina la partita.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Tre livelli: Principiante, Intermedio e Avanzato, ciascuno con il proprio ritmo</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Un suono per ogni lampada, che è possibile disattivare</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>La stella con una lampada accesa mentre viene mostrata una sequenza</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>I dieci migliori punteggi di ogni livello, salvati in ~/.local/share/glowtrace se il gioco è avviato dal menu</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Si gioca con il mouse o la tastiera, e a orecchio: tra una partita e l&apos;altra i tasti da 1 a 8 suonano il tono di ogni lampada, e un lettore di schermo come Orca annuncia i turni del gioco</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Inserire il proprio nome per il nuovo record</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Suoni delle lampade</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>impossibile connettersi a un display</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>impostare DISPLAY o WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 ignorato: non è un fattore di scala con cui il gioco possa disegnare; si usa la scala dello schermo</translation>
    </message>
</context>
</TS>
