<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Sobre o Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Pelos desenvolvedores do Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Contato: veja o README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>em cima</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>em cima à direita</translation>
    </message>
    <message>
        <source>right</source>
        <translation>à direita</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>embaixo à direita</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>embaixo</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>embaixo à esquerda</translation>
    </message>
    <message>
        <source>left</source>
        <translation>à esquerda</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>em cima à esquerda</translation>
    </message>
    <message>
        <source>red</source>
        <translation>vermelha</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>amarela</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>white</source>
        <translation>branca</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>laranja</translation>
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
        <translation>Tabuleiro</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>Lâmpada %1, %2, %3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pontuação</translation>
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
        <translation>Sua vez</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Pontuação %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Novo jogo</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Como jogar</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Iniciante</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermediário</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>SEM NÍVEL</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Recordes (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Pontos</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Melhor sequência</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>Aguardando um novo jogo</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Jogo em andamento</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Tente &quot;glowtrace --help&quot; para mais informações.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>argumento inesperado</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>opção desconhecida</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>falta o valor da opção</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>nem XDG_DATA_HOME nem HOME é um caminho absoluto</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>não foi possível executar no diretório de dados (%1); o jogo continua no diretório de trabalho</translation>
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
        <translation>Uso: glowtrace [OPÇÃO]...
Glowtrace, um jogo de memória: veja as lâmpadas da estrela acenderem e depois clique nelas na mesma ordem.

      --data-dir   executa em ~/.local/share/glowtrace (ou $XDG_DATA_HOME/glowtrace), como pelos menus
  -h, --help       mostra esta ajuda e sai
  -v, --version    mostra a versão e sai

As opções do próprio Qt também funcionam, por exemplo -platform NOME, -display MÁQUINA:TELA, -style NOME,
-stylesheet ARQUIVO, -qwindowgeometry LARGURAxALTURA+X+Y, -reverse.
Os recordes são guardados em GLOWTRACE.DAT, no diretório em que o jogo é executado.

Teclas: 1 a 8 pressionam as lâmpadas, os dígitos do teclado numérico pela posição (8 a lâmpada de
cima, depois em sentido horário 9 6 3 2 1 4 7); entre as partidas, uma tecla de lâmpada toca o seu som.
Ctrl+N novo jogo, F1 Como jogar, Ctrl+Q sair. Um leitor de tela como o Orca anuncia as vezes do jogo;
o layout de desktop do Orca reserva o teclado numérico: com o Orca, use a fileira de números.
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
        <translation>Jogo de memória</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Veja as lâmpadas da estrela acenderem e repita a sequência</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>memória;sequência;lâmpadas;luzes;estrela;</translation>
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
        <translation>Digite no máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>01. Clique no botão &quot;Novo jogo&quot;.
02. Você verá uma luz piscar.
03. Clique nessa luz.
04. A luz piscará de novo e será seguida por outra luz.
05. Agora clique nas duas luzes, na mesma ordem em que foram mostradas.
06. Cada vez que você completar uma sequência, uma nova luz será adicionada ao final.
07. O objetivo do jogo é ver quantas luzes em sequência você consegue lembrar.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Novo jogo	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Iniciante</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermediário</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avançado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Como jogar</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>&amp;Sobre o Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nível</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Som</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Você perdeu!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Erro ao tentar salvar ou criar o arquivo de recordes</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Erro ao tentar ler o arquivo de recordes</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>As pontuações não podem ser guardadas em %1 (%2).

Elas serão guardadas em %3.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Repita sequências cada vez mais longas de lâmpadas acesas em uma estrela de bronze</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace é um jogo de memória. Oito lâmpadas ficam nas pontas de uma estrela de bronze. O jogo acende uma sequência aleatória, cada lâmpada com seu próprio tom, e você a repete clicando nas lâmpadas na mesma ordem. Cada sequência repetida ganha mais uma lâmpada e é mostrada um pouco mais rápido; o primeiro erro encerra o jogo.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Três níveis: Iniciante, Intermediário e Avançado, cada um com seu próprio ritmo</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Um tom para cada lâmpada, que pode ser desligado</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>A estrela com uma lâmpada acesa enquanto uma sequência é mostrada</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>As dez melhores pontuações de cada nível, guardadas em ~/.local/share/glowtrace quando o jogo é iniciado pelo menu</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Jogado com o mouse ou o teclado, e de ouvido: entre as partidas as teclas 1 a 8 tocam o som de cada lâmpada, e um leitor de tela como o Orca anuncia as vezes do jogo</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Digite seu nome para o novo recorde</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Tons das lâmpadas</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>não foi possível conectar a uma tela</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>defina DISPLAY ou WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>ignorando %1=%2: não é um fator de escala em que o jogo possa desenhar; usando a escala da própria tela</translation>
    </message>
</context>
</TS>
