<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Acerca de Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Por el equipo de Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Contacto: consulte el README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>arriba</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>arriba a la derecha</translation>
    </message>
    <message>
        <source>right</source>
        <translation>a la derecha</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>abajo a la derecha</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>abajo</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>abajo a la izquierda</translation>
    </message>
    <message>
        <source>left</source>
        <translation>a la izquierda</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>arriba a la izquierda</translation>
    </message>
    <message>
        <source>red</source>
        <translation>roja</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarilla</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanca</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>violeta</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cian</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Tablero</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lámpara %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Puesto</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Observe</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>Su turno</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Puntos %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Acerca de Glowtrace</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Cómo jugar</translation>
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
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>SIN NIVEL</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Récords (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Mejor racha</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Esperando una nueva partida</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Partida en curso</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Pruebe «glowtrace --help» para más información.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>argumento inesperado</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>opción desconocida</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>falta el valor de la opción</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>ni XDG_DATA_HOME ni HOME es una ruta absoluta</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>no se puede ejecutar en el directorio de datos (%1); el juego sigue en el directorio de trabajo</translation>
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
        <translation>Uso: glowtrace [OPCIÓN]...
Glowtrace, un juego de memoria: observe cómo se encienden las lámparas de la estrella y luego haga clic en ellas en el mismo orden.

      --data-dir   jugar en ~/.local/share/glowtrace (o $XDG_DATA_HOME/glowtrace), como al abrirlo desde los menús
  -h, --help       mostrar esta ayuda y salir
  -v, --version    mostrar la versión y salir

También sirven las opciones propias de Qt, por ejemplo -platform NOMBRE, -display HOST:PANTALLA, -style NOMBRE,
-stylesheet ARCHIVO, -qwindowgeometry ANCHOxALTO+X+Y, -reverse.
Los récords se guardan en GLOWTRACE.DAT, en el directorio donde se ejecuta el juego.

Teclas: del 1 al 8 pulsan las lámparas, las cifras del teclado numérico por su lugar (8 la de arriba,
luego en el sentido del reloj 9 6 3 2 1 4 7); entre partidas una tecla de lámpara toca su tono.
Ctrl+N nueva partida, F1 Cómo jugar, Ctrl+Q salir. Un lector de pantalla como Orca anuncia los turnos;
su distribución de escritorio se queda con el teclado numérico: con Orca, usa la fila principal.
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
        <translation>Juego de memoria</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Observe cómo se encienden las lámparas de la estrella y repita la secuencia</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>memoria;secuencia;lámparas;luces;estrella;</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Escriba como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>01. Haga clic en el botón «Nueva partida».
02. Verá destellar una luz.
03. Haga clic en esa luz.
04. La luz volverá a destellar, y después lo hará otra luz.
05. Ahora haga clic en las dos luces, en el mismo orden en que se mostraron.
06. Cada vez que complete una secuencia, se añadirá una luz nueva al final.
07. El objetivo del juego es ver cuántas luces seguidas es capaz de recordar.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Nueva partida	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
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
        <translation>Avanzado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Cómo jugar</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;Acerca de Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>¡Ha perdido!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Error al intentar guardar o crear el archivo de récords</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Error al intentar leer el archivo de récords</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>Los récords no se pueden guardar en %1 (%2).

Se guardan en %3 en su lugar.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Repita secuencias cada vez más largas de lámparas encendidas en una estrella de bronce</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace es un juego de memoria. Ocho lámparas están en las puntas de una estrella de bronce. El juego enciende una secuencia al azar, cada lámpara con su propio tono, y usted la repite haciendo clic en las lámparas en el mismo orden. Cada secuencia que repite suma una lámpara más y se muestra un poco más rápido; la primera lámpara equivocada termina la partida.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Tres niveles: Principiante, Intermedio y Avanzado, cada uno con su ritmo</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Un tono para cada lámpara, que se puede desactivar</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>La estrella con una lámpara encendida mientras se muestra una secuencia</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>Las diez mejores puntuaciones de cada nivel, guardadas en ~/.local/share/glowtrace al iniciarse desde el menú</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Se juega con ratón o teclado, y de oído: entre partidas, las teclas de lámpara del 1 al 8 tocan el tono de cada lámpara, y un lector de pantalla como Orca anuncia los turnos del juego</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Escriba su nombre para el nuevo récord</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Tonos de las lámparas</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>no se puede conectar a una pantalla</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>define DISPLAY o WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>se ignora %1=%2: no es un factor de escala con el que el juego pueda dibujar; se usa la escala propia de la pantalla</translation>
    </message>
</context>
</TS>
