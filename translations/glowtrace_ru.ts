<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>О программе Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Разработчики Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Контакты: см. README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>вверху</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>вверху справа</translation>
    </message>
    <message>
        <source>right</source>
        <translation>справа</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>внизу справа</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>внизу</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>внизу слева</translation>
    </message>
    <message>
        <source>left</source>
        <translation>слева</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>вверху слева</translation>
    </message>
    <message>
        <source>red</source>
        <translation>красная</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>жёлтая</translation>
    </message>
    <message>
        <source>green</source>
        <translation>зелёная</translation>
    </message>
    <message>
        <source>white</source>
        <translation>белая</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>синяя</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>оранжевая</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>пурпурная</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>голубая</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Игровое поле</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Лампа %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Очки</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Смотрите</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Ваш ход</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Счёт %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Как играть</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Начальный</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Средний</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Продвинутый</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>БЕЗ УРОВНЯ</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Рекорды (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Очки</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Лучшая серия</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Ожидание новой игры</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Идёт игра</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>По команде «glowtrace --help» можно получить дополнительную информацию.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>лишний аргумент</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>неизвестный параметр</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>не указано значение параметра</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>ни XDG_DATA_HOME, ни HOME не является абсолютным путём</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>не удаётся запустить игру в каталоге данных (%1); игра остаётся в рабочем каталоге</translation>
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
        <translation>Использование: glowtrace [ПАРАМЕТР]...
Glowtrace, игра на память: следите, как загораются лампы на звезде, а затем щёлкните по ним в том же порядке.

      --data-dir   запустить игру в ~/.local/share/glowtrace (или $XDG_DATA_HOME/glowtrace), как из меню
  -h, --help       показать эту справку и выйти
  -v, --version    показать версию и выйти

Работают и собственные параметры Qt, например -platform ИМЯ, -display УЗЕЛ:ЭКРАН, -style ИМЯ,
-stylesheet ФАЙЛ, -qwindowgeometry ШИРИНАxВЫСОТА+X+Y, -reverse.
Рекорды хранятся в GLOWTRACE.DAT, в каталоге, где запущена игра.

Клавиши: 1–8 нажимают лампы, цифры цифрового блока — по их месту (8 — верхняя лампа, далее по часовой
стрелке 9 6 3 2 1 4 7); между играми клавиша лампы проигрывает её звук. Ctrl+N — новая игра, F1 — Как
играть, Ctrl+Q — выход. Экранный диктор, например Orca, сообщает ходы игры; раскладка Orca для
настольного компьютера забирает цифровой блок себе, поэтому с Orca используйте цифры основного ряда.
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
        <translation>Игра на память</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Следите, как загораются лампы на звезде, и повторите последовательность</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>память;последовательность;лампы;звезда;</translation>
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
        <translation>Введите не более %1 символов.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
        <translation>01. Нажмите кнопку «Новая игра».
02. Вспыхнет огонёк.
03. Щёлкните по этому огоньку.
04. Огонёк вспыхнет снова, а за ним — ещё один.
05. Теперь щёлкните по обоим огонькам в том же порядке, в каком они были показаны.
06. Каждый раз, когда вы повторяете последовательность, в её конец добавляется новый огонёк.
07. Цель игры — запомнить как можно более длинную последовательность огоньков.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Новая игра	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Начальный</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Средний</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Продвинутый</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Включён</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Как играть</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;О программе Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Уровень</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Вы проиграли!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Ошибка при сохранении или создании файла рекордов</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Ошибка при чтении файла рекордов</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>Не удаётся сохранить результаты в %1 (%2).

Они будут сохранены в %3.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Повторяйте всё более длинные последовательности ламп, загорающихся на бронзовой звезде</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace — игра на память. Восемь ламп расположены на лучах бронзовой звезды. Игра зажигает случайную последовательность, у каждой лампы свой тон, а вы повторяете её, щёлкая по лампам в том же порядке. Каждая повторённая последовательность становится на одну лампу длиннее и показывается чуть быстрее; первая ошибка заканчивает игру.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Три уровня: начальный, средний и продвинутый, у каждого свой темп</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Свой тон у каждой лампы; звук можно отключить</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>Звезда с одной горящей лампой во время показа последовательности</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>Десять лучших результатов каждого уровня; при запуске из меню они хранятся в ~/.local/share/glowtrace</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Играть можно мышью или клавиатурой и на слух: между играми клавиши 1–8 проигрывают звук каждой лампы, а экранный диктор, например Orca, сообщает ходы игры</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Введите ваше имя для нового рекорда</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Тоны ламп</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>не удаётся подключиться к дисплею</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>задайте DISPLAY или WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 не учитывается: игра не может рисовать в таком масштабе; используется собственный масштаб экрана</translation>
    </message>
</context>
</TS>
