<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation type="unfinished"></translation>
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
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Glowtrace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept beside the game in the directory it starts from</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
