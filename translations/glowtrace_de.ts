<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Über Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Von den Glowtrace-Entwicklern</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Kontakt: siehe README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>oben rechts</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>unten rechts</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>unten links</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>oben links</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>white</source>
        <translation>weiß</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orangefarben</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>violett</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>türkis</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Spielbrett</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lampe %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Aufpassen</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Sie sind dran</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Punkte %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Über Glowtrace</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>KEIN GRAD</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Bestenliste (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Längste Serie</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Warten auf ein neues Spiel</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Spiel läuft</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>„glowtrace --help“ liefert weitere Informationen.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>unerwartetes Argument</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>unbekannte Option</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>fehlender Wert für Option</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>weder XDG_DATA_HOME noch HOME ist ein absoluter Pfad</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>kann nicht im Datenverzeichnis laufen (%1); bleibe im Arbeitsverzeichnis</translation>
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
        <translation>Aufruf: glowtrace [OPTION]...
Glowtrace, ein Gedächtnisspiel: Sehen Sie zu, wie die Lampen am Stern aufleuchten, und klicken Sie sie dann in derselben Reihenfolge an.

      --data-dir   in ~/.local/share/glowtrace (oder $XDG_DATA_HOME/glowtrace) laufen, wie beim Start aus dem Menü
  -h, --help       diese Hilfe anzeigen und beenden
  -v, --version    Versionsinformation anzeigen und beenden

Qt-eigene Optionen funktionieren auch, zum Beispiel -platform NAME, -display RECHNER:BILDSCHIRM, -style NAME,
-stylesheet DATEI, -qwindowgeometry BREITExHÖHE+X+Y, -reverse.
Die Bestenliste steht in GLOWTRACE.DAT in dem Verzeichnis, in dem das Spiel läuft.

Tasten: 1 bis 8 drücken die Lampen, die Ziffern des Ziffernblocks nach ihrem Platz (8 die oberste
Lampe, dann im Uhrzeigersinn 9 6 3 2 1 4 7); zwischen den Spielen spielt eine Lampentaste ihren Ton.
Strg+N neues Spiel, F1 Spielanleitung, Strg+Q beenden. Ein Bildschirmleser wie Orca sagt die Züge an;
Orcas Desktop-Belegung nimmt den Ziffernblock für sich, also mit Orca die Tasten der Zahlenreihe nehmen.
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
        <translation>Gedächtnisspiel</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Sehen Sie zu, wie die Lampen am Stern aufleuchten, und wiederholen Sie die Folge</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>Gedächtnis;Merkspiel;Reihenfolge;Folge;Lampen;Stern;</translation>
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
        <translation>Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>01. Klicken Sie auf „Neues Spiel“.
02. Ein Licht blinkt auf.
03. Klicken Sie auf dieses Licht.
04. Das Licht blinkt wieder, und danach blinkt noch ein weiteres.
05. Klicken Sie jetzt beide Lichter an, in derselben Reihenfolge, in der sie geblinkt haben.
06. Jedes Mal, wenn Sie eine Folge schaffen, kommt am Ende ein neues Licht dazu.
07. Ziel des Spiels ist es, sich eine möglichst lange Folge von Lichtern zu merken.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Neues Spiel	Strg+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>On</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>Ü&amp;ber Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Schwierigkeitsgrad</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Sie haben verloren!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Fehler beim Speichern oder Anlegen der Bestenliste</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Fehler beim Lesen der Bestenliste</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>Die Punkte können nicht in %1 gespeichert werden (%2).

Sie werden stattdessen in %3 gespeichert.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Spielen Sie immer längere Folgen von Lampen auf einem Bronzestern nach</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace ist ein Gedächtnisspiel. Acht Lampen sitzen auf den Spitzen eines Bronzesterns. Das Spiel lässt sie in einer zufälligen Folge aufleuchten, jede mit ihrem eigenen Ton, und Sie spielen die Folge nach, indem Sie die Lampen in derselben Reihenfolge anklicken. Jede geschaffte Folge wird um eine Lampe länger und etwas schneller gezeigt; der erste Fehler beendet das Spiel.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Drei Schwierigkeitsgrade: Leicht, Mittel und Schwer, jeder mit seinem eigenen Tempo</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Ein eigener Ton für jede Lampe, der sich abschalten lässt</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>Der Stern mit einer leuchtenden Lampe, während eine Folge gezeigt wird</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>Die zehn besten Ergebnisse jedes Schwierigkeitsgrads, beim Start aus dem Menü in ~/.local/share/glowtrace gespeichert</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Mit Maus oder Tastatur und nach Gehör spielbar: Die Lampentasten 1 bis 8 spielen zwischen den Spielen den Ton jeder Lampe, und ein Bildschirmleser wie Orca sagt die Züge des Spiels an</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Geben Sie Ihren Namen für den neuen Rekord ein</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Lampentöne</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>Verbindung zur Anzeige fehlgeschlagen</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>setzen Sie DISPLAY oder WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 wird nicht beachtet: kein Skalierungsfaktor, mit dem das Spiel zeichnen kann; es gilt der Maßstab des Bildschirms</translation>
    </message>
</context>
</TS>
