<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Glowtrace について</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Glowtrace 開発者一同</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>連絡先: README を参照してください</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>white</source>
        <translation>白</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>ボード</translation>
    </message>
    <message>
        <source>Lamp %1, %2, %3</source>
        <translation>ランプ %1、%2、%3</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>順位</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>スコア</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>見てください</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>あなたの番です</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>スコア %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>Glowtrace について</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>新しいゲーム</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>遊び方</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>初級</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>中級</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>上級</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>レベルなし</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>ハイスコア (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>スコア</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>最長連続記録</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>新しいゲームを待っています</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>ゲーム中</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>詳しくは &apos;glowtrace --help&apos; を実行してください。
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>予期しない引数</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>不明なオプション</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>オプションの値がありません</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>XDG_DATA_HOME も HOME も絶対パスではありません</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>データディレクトリで実行できません (%1)。作業ディレクトリで続行します</translation>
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
        <translation>使い方: glowtrace [オプション]...
Glowtrace は記憶力ゲームです。星のランプが光る順番を覚え、同じ順番でクリックしてください。

      --data-dir   ~/.local/share/glowtrace (または $XDG_DATA_HOME/glowtrace) で実行します (メニューからの起動と同じ)
  -h, --help       このヘルプを表示して終了します
  -v, --version    バージョンを表示して終了します

Qt 独自のオプションも使えます。例: -platform 名前、-display ホスト:スクリーン、-style 名前、
-stylesheet ファイル、-qwindowgeometry 幅x高さ+X+Y、-reverse
ハイスコアは、ゲームを実行するディレクトリの GLOWTRACE.DAT に保存されます。

キー: 1 から 8 でランプを押します。テンキーの数字は位置のとおりです (8 が一番上のランプ、そこから時計回りに
9 6 3 2 1 4 7)。ゲームの合間には、ランプのキーでそのランプの音が鳴ります。Ctrl+N 新しいゲーム、F1 遊び方、
Ctrl+Q 終了。Orca などのスクリーンリーダーがゲームの番を読み上げます。Orca のデスクトップ配列はテンキーを
自分で使うため、Orca の使用中はメインの数字キーを使ってください。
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
        <translation>記憶力ゲーム</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>星のランプが光る順番を覚えて繰り返します</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>記憶;順番;ランプ;星;</translation>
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
        <translation>%1 文字以内で入力してください。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>01. 「新しいゲーム」ボタンをクリックします。
02. ランプが一つ光ります。
03. そのランプをクリックします。
04. 同じランプがもう一度光り、続いて別のランプが光ります。
05. 光った順番どおりに、両方のランプをクリックします。
06. 順番を最後まで正しくクリックするたびに、最後に新しいランプが一つ加わります。
07. 何個のランプの順番を覚えられるかに挑戦するゲームです。
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>新しいゲーム(&amp;N)	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>初級</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>中級</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>上級</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>遊び方</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>Glowtrace について(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>サウンド</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>ゲームオーバー!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>スコアファイルの保存または作成中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>スコアファイルの読み込み中にエラーが発生しました</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>スコアを %1 に保存できません (%2)。

代わりに %3 に保存します。</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>ブロンズの星に光るランプの順番を覚えて、どんどん長く繰り返します</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace は記憶力ゲームです。ブロンズの星の先端に 8 個のランプがあります。ゲームはランプをランダムな順番で光らせ、ランプごとに固有の音が鳴ります。同じ順番でランプをクリックして繰り返してください。繰り返すたびに順番はランプ一つ分長くなり、少しずつ速く表示されます。最初に間違えたところでゲームは終わります。</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>初級、中級、上級の 3 つのレベル (それぞれ速さが異なります)</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>ランプごとに固有の音 (オフにできます)</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>順番の表示中にランプが一つ光っている星</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>レベルごとのハイスコア上位 10 件 (メニューから起動した場合は ~/.local/share/glowtrace に保存されます)</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>マウスでもキーボードでも、耳でも遊べます。ゲームの合間にはランプのキー 1 から 8 で各ランプの音が鳴り、Orca などのスクリーンリーダーがゲームの番を読み上げます</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>新しいハイスコアの名前を入力してください</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>ランプの音</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>ディスプレイに接続できません</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>DISPLAY または WAYLAND_DISPLAY を設定してください</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 を無視します: ゲームが描画できる拡大率ではありません。画面本来の拡大率を使います</translation>
    </message>
</context>
</TS>
