<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Over Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Door de ontwikkelaars van Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Contact: zie de README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>boven</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>rechtsboven</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>rechtsonder</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>onder</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>linksonder</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>linksboven</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rood</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>geel</translation>
    </message>
    <message>
        <source>green</source>
        <translation>groen</translation>
    </message>
    <message>
        <source>white</source>
        <translation>wit</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blauw</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>oranje</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyaan</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Speelbord</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lamp %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Plaats</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Opletten</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Uw beurt</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Score %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Over Glowtrace</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nieuw spel</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Speluitleg</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Gemiddeld</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Gevorderd</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>GEEN NIVEAU</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Topscores (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Langste reeks</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Wachten op een nieuw spel</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Spel bezig</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Typ &apos;glowtrace --help&apos; voor meer informatie.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>onverwacht argument</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>onbekende optie</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>ontbrekende waarde voor optie</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>XDG_DATA_HOME noch HOME is een absoluut pad</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>kan niet in de gegevensmap draaien (%1); het spel blijft in de werkmap</translation>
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
        <translation>Gebruik: glowtrace [OPTIE]...
Glowtrace, een geheugenspel: kijk hoe de lampen op de ster oplichten en klik ze daarna in dezelfde volgorde aan.

      --data-dir   in ~/.local/share/glowtrace (of $XDG_DATA_HOME/glowtrace) draaien, zoals vanuit de menu&apos;s
  -h, --help       deze hulp tonen en afsluiten
  -v, --version    de versie tonen en afsluiten

De eigen opties van Qt werken ook, bijvoorbeeld -platform NAAM, -display HOST:SCHERM, -style NAAM,
-stylesheet BESTAND, -qwindowgeometry BREEDTExHOOGTE+X+Y, -reverse.
De topscores staan in GLOWTRACE.DAT, in de map waarin het spel draait.

Toetsen: 1 tot 8 drukken de lampen in, de cijfers van het numerieke toetsenblok naar hun plaats (8 de
bovenste lamp, dan met de klok mee 9 6 3 2 1 4 7); tussen de spellen speelt een lamptoets zijn toon.
Ctrl+N nieuw spel, F1 Speluitleg, Ctrl+Q afsluiten. Een schermlezer zoals Orca meldt de beurten van het
spel; de desktopindeling van Orca neemt het numerieke toetsenblok: gebruik met Orca de cijferrij.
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
        <translation>Geheugenspel</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Kijk hoe de lampen op de ster oplichten en herhaal de reeks</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>geheugen;reeks;volgorde;lampen;ster;</translation>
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
        <translation>Voer niet meer dan %1 tekens in.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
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
        <translation>01. Klik op de knop ‘Nieuw spel’.
02. U ziet een lamp oplichten.
03. Klik op die lamp.
04. De lamp licht opnieuw op, gevolgd door een andere lamp.
05. Klik nu op beide lampen, in dezelfde volgorde als ze getoond werden.
06. Telkens als u een reeks voltooit, komt er aan het einde een nieuwe lamp bij.
07. Het doel van het spel is te zien hoeveel lampen op een rij u kunt onthouden.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Nieuw spel	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Gemiddeld</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Gevorderd</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Speluitleg</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;Over Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Geluid</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hulp</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>U hebt verloren!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Fout bij het opslaan of aanmaken van het scorebestand</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Fout bij het lezen van het scorebestand</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>De scores kunnen niet in %1 worden bewaard (%2).

Ze worden in plaats daarvan in %3 bewaard.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Herhaal steeds langere reeksen lampen die oplichten op een bronzen ster</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace is een geheugenspel. Acht lampen zitten op de punten van een bronzen ster. Het spel laat een willekeurige reeks oplichten, elke lamp met een eigen toon, en u herhaalt die door de lampen in dezelfde volgorde aan te klikken. Elke herhaalde reeks wordt een lamp langer en iets sneller getoond; de eerste fout beëindigt het spel.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Drie niveaus: Beginner, Gemiddeld en Gevorderd, elk met een eigen tempo</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Een toon voor elke lamp, die u kunt uitzetten</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>De ster met één brandende lamp terwijl een reeks wordt getoond</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>De tien beste scores van elk niveau, bewaard in ~/.local/share/glowtrace als het spel vanuit het menu wordt gestart</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Te spelen met muis of toetsenbord, en op het gehoor: tussen de spellen spelen de lamptoetsen 1 tot 8 de toon van elke lamp, en een schermlezer zoals Orca meldt de beurten van het spel</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Voer uw naam in voor de nieuwe topscore</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Lamptonen</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>kan geen verbinding maken met een beeldscherm</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>stel DISPLAY of WAYLAND_DISPLAY in</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 genegeerd: geen schaalfactor waarop het spel kan tekenen; de eigen schaal van het scherm wordt gebruikt</translation>
    </message>
</context>
</TS>
