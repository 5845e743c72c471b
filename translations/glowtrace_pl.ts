<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>O programie Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Twórcy gry Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Kontakt: patrz plik README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>u góry</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>u góry po prawej</translation>
    </message>
    <message>
        <source>right</source>
        <translation>po prawej</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>u dołu po prawej</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>u dołu</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>u dołu po lewej</translation>
    </message>
    <message>
        <source>left</source>
        <translation>po lewej</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>u góry po lewej</translation>
    </message>
    <message>
        <source>red</source>
        <translation>czerwona</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>żółta</translation>
    </message>
    <message>
        <source>green</source>
        <translation>zielona</translation>
    </message>
    <message>
        <source>white</source>
        <translation>biała</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>niebieska</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>pomarańczowa</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>purpurowa</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>błękitna</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plansza</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lampa %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Miejsce</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Wynik</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Kolej gracza</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Wynik %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>O grze</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nowa gra</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Jak grać</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Początkujący</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Średni</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Zaawansowany</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>BRAK POZIOMU</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Rekordy (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Najdłuższa seria</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Oczekiwanie na nową grę</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Gra w toku</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Polecenie „glowtrace --help” wyświetli więcej informacji.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>nieoczekiwany argument</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>nieznana opcja</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>brak wartości opcji</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>ani XDG_DATA_HOME, ani HOME nie jest ścieżką bezwzględną</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>nie można uruchomić w katalogu danych (%1); gra pozostaje w katalogu roboczym</translation>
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
        <translation>Składnia: glowtrace [OPCJA]...
Glowtrace, gra pamięciowa: należy obserwować zapalające się lampy na gwieździe, a potem kliknąć je w tej samej kolejności.

      --data-dir   uruchamia grę w ~/.local/share/glowtrace (lub $XDG_DATA_HOME/glowtrace), jak z menu
  -h, --help       wyświetla tę pomoc i kończy działanie
  -v, --version    wyświetla wersję i kończy działanie

Działają też opcje samego Qt, na przykład -platform NAZWA, -display HOST:EKRAN, -style NAZWA,
-stylesheet PLIK, -qwindowgeometry SZEROKOŚĆxWYSOKOŚĆ+X+Y, -reverse.
Rekordy są przechowywane w pliku GLOWTRACE.DAT w katalogu, w którym działa gra.

Klawisze: 1 do 8 naciskają lampy, cyfry klawiatury numerycznej według położenia (8 górna lampa,
potem zgodnie z ruchem wskazówek zegara 9 6 3 2 1 4 7); między grami klawisz lampy odtwarza jej dźwięk.
Ctrl+N nowa gra, F1 Jak grać, Ctrl+Q zakończ. Czytnik ekranu, taki jak Orca, ogłasza kolejne etapy gry;
układ Orca dla komputerów stacjonarnych zajmuje klawiaturę numeryczną: z Orcą należy używać rzędu cyfr.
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
        <translation>Gra pamięciowa</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Powtarzanie sekwencji lamp zapalających się na gwieździe</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>pamięć;sekwencja;kolejność;lampy;gwiazda;</translation>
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
        <translation>Proszę wpisać nie więcej niż %1 znaków.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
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
        <translation>01. Należy kliknąć przycisk „Nowa gra”.
02. Zapali się światło.
03. Należy kliknąć to światło.
04. Światło zapali się ponownie, a po nim kolejne.
05. Teraz należy kliknąć oba światła w tej samej kolejności, w jakiej zostały pokazane.
06. Po każdej ukończonej sekwencji na jej końcu dochodzi nowe światło.
07. Celem gry jest zapamiętanie jak najdłuższej sekwencji świateł.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Nowa gra	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Początkujący</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Średni</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Zaawansowany</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Jak grać</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;O programie Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Poziom</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Dźwięk</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Przegrana!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Błąd podczas zapisywania lub tworzenia pliku wyników</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Błąd podczas odczytywania pliku wyników</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>Nie można zapisać wyników w %1 (%2).

Zamiast tego zostaną zapisane w %3.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Powtarzanie coraz dłuższych sekwencji lamp zapalanych na brązowej gwieździe</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace to gra pamięciowa. Osiem lamp znajduje się na ramionach brązowej gwiazdy. Gra zapala losową sekwencję, każdą lampę z jej własnym tonem, a zadaniem gracza jest powtórzyć ją, klikając lampy w tej samej kolejności. Każda powtórzona sekwencja wydłuża się o jedną lampę i jest pokazywana nieco szybciej; pierwszy błąd kończy grę.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Trzy poziomy: początkujący, średni i zaawansowany, każdy we własnym tempie</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Własny ton każdej lampy, który można wyłączyć</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>Gwiazda z jedną zapaloną lampą podczas pokazywania sekwencji</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>Dziesięć najlepszych wyników każdego poziomu, przechowywanych w ~/.local/share/glowtrace po uruchomieniu gry z menu</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Gra myszą lub klawiaturą, a także ze słuchu: między grami klawisze 1 do 8 odtwarzają dźwięk każdej lampy, a czytnik ekranu, taki jak Orca, ogłasza kolejne etapy gry</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Proszę wpisać imię dla nowego rekordu</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Tony lamp</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>nie można połączyć się z ekranem</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>należy ustawić DISPLAY lub WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>pominięto %1=%2: gra nie może rysować w tej skali; używana jest skala ekranu</translation>
    </message>
</context>
</TS>
