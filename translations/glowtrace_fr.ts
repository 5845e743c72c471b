<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>About Glowtrace</source>
        <translation>À propos de Glowtrace</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>By the Glowtrace developers</source>
        <translation>Par l&apos;équipe de Glowtrace</translation>
    </message>
    <message>
        <source>Contact: see the README</source>
        <translation>Contact&#xa0;: voir le README</translation>
    </message>
</context>
<context>
    <name>Accessible</name>
    <message>
        <source>top</source>
        <translation>en haut</translation>
    </message>
    <message>
        <source>top right</source>
        <translation>en haut à droite</translation>
    </message>
    <message>
        <source>right</source>
        <translation>à droite</translation>
    </message>
    <message>
        <source>bottom right</source>
        <translation>en bas à droite</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>en bas</translation>
    </message>
    <message>
        <source>bottom left</source>
        <translation>en bas à gauche</translation>
    </message>
    <message>
        <source>left</source>
        <translation>à gauche</translation>
    </message>
    <message>
        <source>top left</source>
        <translation>en haut à gauche</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verte</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanche</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleue</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orangée</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>violette</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>turquoise</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Plateau</translation>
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
        <translation>Nom</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>Announce</name>
    <message>
        <source>Watch</source>
        <translation>Regardez</translation>
    </message>
    <message>
        <source>Your turn</source>
        <translation>À vous</translation>
    </message>
    <message>
        <source>Score %1</source>
        <translation>Score&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>About Glowtrace</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Comment jouer</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Glowtrace</source>
        <translation>Copyright (C) 2026 Glowtrace</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Débutant</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermédiaire</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>NO LEVEL</source>
        <translation>AUCUN NIVEAU</translation>
    </message>
    <message>
        <source>High Scores (%s)</source>
        <translation>Records (%s)</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Longest Streak</source>
        <translation>Meilleure série</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Waiting for new game</source>
        <translation>En attente d&apos;une nouvelle partie</translation>
    </message>
    <message>
        <source>Game in progress</source>
        <translation>Partie en cours</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;glowtrace --help&apos; for more information.
</source>
        <translation>Essayez «&#xa0;glowtrace --help&#xa0;» pour en savoir plus.
</translation>
    </message>
    <message>
        <source>unexpected argument</source>
        <translation>argument inattendu</translation>
    </message>
    <message>
        <source>unknown option</source>
        <translation>option inconnue</translation>
    </message>
    <message>
        <source>missing value for option</source>
        <translation>valeur manquante pour l&apos;option</translation>
    </message>
    <message>
        <source>neither XDG_DATA_HOME nor HOME is an absolute path</source>
        <translation>ni XDG_DATA_HOME ni HOME n&apos;est un chemin absolu</translation>
    </message>
    <message>
        <source>cannot run in the data directory (%1); staying in the working directory</source>
        <translation>impossible de s&apos;exécuter dans le dossier de données (%1) ; le jeu reste dans le dossier de travail</translation>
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
        <translation>Utilisation&#xa0;: glowtrace [OPTION]...
Glowtrace, un jeu de mémoire&#xa0;: regardez les lampes de l&apos;étoile s&apos;allumer, puis cliquez dessus dans le même ordre.

      --data-dir   jouer dans ~/.local/share/glowtrace (ou $XDG_DATA_HOME/glowtrace), comme depuis les menus
  -h, --help       afficher cette aide et quitter
  -v, --version    afficher la version et quitter

Les options propres à Qt fonctionnent aussi, par exemple -platform NOM, -display HÔTE:ÉCRAN, -style NOM,
-stylesheet FICHIER, -qwindowgeometry LxH+X+Y, -reverse.
Les records sont gardés dans GLOWTRACE.DAT, dans le dossier où le jeu s&apos;exécute.

Touches&#xa0;: 1 à 8 appuient sur les lampes, les chiffres du pavé numérique par leur place (8 la lampe
du haut, puis dans le sens horaire 9 6 3 2 1 4 7)&#xa0;; entre deux parties, une touche de lampe joue son
son. Ctrl+N nouvelle partie, F1 Comment jouer, Ctrl+Q quitter. Un lecteur d&apos;écran comme Orca annonce
les tours du jeu&#xa0;; sa disposition «&#xa0;bureau&#xa0;» prend le pavé numérique, jouez alors avec la rangée principale.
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
        <translation>Jeu de mémoire</translation>
    </message>
    <message>
        <source>Watch the lamps on the star light up, then repeat the sequence</source>
        <translation>Regardez les lampes de l&apos;étoile s&apos;allumer, puis répétez la séquence</translation>
    </message>
    <message>
        <source>memory;sequence;lamps;star;</source>
        <translation>mémoire;séquence;suite;lampes;étoile;</translation>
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
        <translation>Veuillez saisir au plus %1 caractères.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>01. Cliquez sur le bouton «&#xa0;Nouvelle partie&#xa0;».
02. Une lumière va s&apos;allumer.
03. Cliquez sur cette lumière.
04. Elle va s&apos;allumer de nouveau, suivie d&apos;une autre lumière.
05. Cliquez maintenant sur les deux lumières, dans l&apos;ordre où elles se sont allumées.
06. Chaque fois que vous réussissez une séquence, une nouvelle lumière s&apos;ajoute à la fin.
07. Le but du jeu&#xa0;: retenir la plus longue séquence de lumières possible.
</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;New Game	Ctrl+N</source>
        <translation>&amp;Nouvelle partie	Ctrl+N</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Beginner</source>
        <translation>Débutant</translation>
    </message>
    <message>
        <source>Intermediate</source>
        <translation>Intermédiaire</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>Comment jouer</translation>
    </message>
    <message>
        <source>&amp;About Glowtrace...</source>
        <translation>À &amp;propos de Glowtrace...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>You Lose!</source>
        <translation>Perdu&#xa0;!</translation>
    </message>
    <message>
        <source>Error while trying to save/create score file</source>
        <translation>Erreur lors de l&apos;enregistrement ou de la création du fichier des records</translation>
    </message>
    <message>
        <source>Error while trying to read score file</source>
        <translation>Erreur lors de la lecture du fichier des records</translation>
    </message>
    <message>
        <source>The scores cannot be kept in %1 (%2).

They are kept in %3 instead.</source>
        <translation>Les records ne peuvent pas être gardés dans %1 (%2).

Ils sont gardés dans %3 à la place.</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Repeat ever longer sequences of lamps lit on a bronze star</source>
        <translation>Répétez des séquences toujours plus longues de lampes allumées sur une étoile de bronze</translation>
    </message>
    <message>
        <source>Glowtrace is a memory game. Eight lamps sit on the points of a bronze star. The game lights a random sequence, each lamp with its own tone, and you repeat it by clicking the lamps in the same order. Every sequence you repeat gains one more lamp and is shown a little faster; the first wrong lamp ends the game.</source>
        <translation>Glowtrace est un jeu de mémoire. Huit lampes sont posées sur les pointes d&apos;une étoile de bronze. Le jeu allume une séquence au hasard, chaque lampe avec sa propre note, et vous la répétez en cliquant sur les lampes dans le même ordre. Chaque séquence réussie s&apos;allonge d&apos;une lampe et passe un peu plus vite ; la première erreur met fin à la partie.</translation>
    </message>
    <message>
        <source>Three levels: Beginner, Intermediate and Advanced, each with its own pace</source>
        <translation>Trois niveaux&#xa0;: Débutant, Intermédiaire et Avancé, chacun à son rythme</translation>
    </message>
    <message>
        <source>A tone for every lamp, which can be switched off</source>
        <translation>Une note pour chaque lampe ; le son peut être désactivé</translation>
    </message>
    <message>
        <source>The star with one lamp lit while a sequence is shown</source>
        <translation>L&apos;étoile avec une lampe allumée pendant qu&apos;une séquence est montrée</translation>
    </message>
    <message>
        <source>The ten best scores of each level, kept in ~/.local/share/glowtrace when started from the menu</source>
        <translation>Les dix meilleurs scores de chaque niveau, gardés dans ~/.local/share/glowtrace quand le jeu est lancé depuis le menu</translation>
    </message>
    <message>
        <source>Played by mouse or keyboard, and by ear: the lamp keys 1 to 8 play each lamp&apos;s tone between games, and a screen reader such as Orca says the game&apos;s turns</source>
        <translation>Se joue à la souris ou au clavier, et à l&apos;oreille : entre deux parties, les touches de lampe 1 à 8 jouent le son de chaque lampe, et un lecteur d&apos;écran comme Orca annonce les tours du jeu</translation>
    </message>
</context>
<context>
    <name>NameEntry</name>
    <message>
        <source>Enter your name for your new highscore</source>
        <translation>Entrez votre nom pour ce nouveau record</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>Lamp tones</source>
        <translation>Notes des lampes</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>cannot connect to a display</source>
        <translation>impossible de se connecter à un affichage</translation>
    </message>
    <message>
        <source>set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>définissez DISPLAY ou WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>ignoring %1=%2: not a scale factor the game can draw at; using the screen&apos;s own scale</source>
        <translation>%1=%2 ignoré : ce n&apos;est pas un facteur d&apos;échelle auquel le jeu peut dessiner ; l&apos;échelle propre de l&apos;écran s&apos;applique</translation>
    </message>
</context>
</TS>
