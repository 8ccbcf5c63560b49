<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KvFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation>Unterstützte Audiodateien</translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation>Unterstützte Videodateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>KvProfileBadges</name>
    <message>
        <source>Accelerated by NVIDIA CUDA graphics hardware</source>
        <translation>Beschleunigt durch NVIDIA-CUDA-Grafikhardware</translation>
    </message>
    <message>
        <source>Accelerated by AMD (ATI) graphics hardware</source>
        <translation>Beschleunigt durch AMD-(ATI-)Grafikhardware</translation>
    </message>
    <message>
        <source>New: profiles for 3D video</source>
        <translation>Neu: Profile für 3D-Video</translation>
    </message>
</context>
<context>
    <name>KvProfileGroup</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
</context>
<context>
    <name>KvProfileModel</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>The catalogue has no &quot;User Defined&quot; group.</source>
        <translation>Der Katalog hat keine Gruppe „Benutzerdefiniert“.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 cannot be read or is not well-formed XML.</source>
        <translation>%1 kann nicht gelesen werden oder ist kein wohlgeformtes XML.</translation>
    </message>
    <message>
        <source>%1 is nested too deeply.</source>
        <translation>%1 ist zu tief verschachtelt.</translation>
    </message>
    <message>
        <source>%1 holds no user profiles.</source>
        <translation>%1 enthält keine Benutzerprofile.</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>es hat keinen Namen</translation>
    </message>
    <message>
        <source>the catalogue does not show its &quot;User Defined&quot; group</source>
        <translation>der Katalog zeigt seine Gruppe „Benutzerdefiniert“ nicht</translation>
    </message>
    <message>
        <source>no user profile id is left</source>
        <translation>es ist keine Benutzerprofil-ID mehr frei</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>%1 is refused at line %2: %3.</source>
        <translation>%1 wird in Zeile %2 abgelehnt: %3.</translation>
    </message>
</context>
<context>
    <name>KvProfileSettingDlg</name>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation>1 Kanal Mono</translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation>2 Kanäle Stereo</translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation>5.1 Kanäle</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Rot/Cyan-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Rot/Cyan-Anaglyphe, halbfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Rot/Cyan-Anaglyphe, vollfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Rot/Cyan-Anaglyphe, hohe Qualität (Dubois)</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Grün/Magenta-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Grün/Magenta-Anaglyphe, halbfarbig</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Grün/Magenta-Anaglyphe, vollfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Bernstein/Blau-Anaglyphe, monochrom</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Bernstein/Blau-Anaglyphe, halbfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Bernstein/Blau-Anaglyphe, vollfarbig</translation>
    </message>
    <message>
        <source>Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.</source>
        <translation>Anaglyphenbilder erzeugen einen stereoskopischen 3D-Effekt, wenn man sie mit einer Brille betrachtet, deren Gläser unterschiedlich (meist komplementär) gefärbt sind, etwa rot und cyan. Die Bilder bestehen aus zwei übereinandergelegten, gegeneinander versetzten Farbebenen, die einen Tiefeneindruck ergeben. Für Anaglyphen-3D-Videos genügt eine einfache 3D-Brille; besondere Hardware oder Software ist nicht nötig.</translation>
    </message>
    <message>
        <source>Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Nebeneinander (halbe Breite)“ besteht aus einer linken und einer rechten Hälfte: Das ganze Bild für das linke Auge ist waagerecht auf die linke Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die rechte. Zum Abspielen von 3D-Videos nebeneinander braucht man besondere Hardware, etwa einen 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Nebeneinander“ enthält das ganze Bild links und rechts: das Bild für das linke Auge auf der linken Seite, das für das rechte Auge auf der rechten Seite. Zum Abspielen von 3D-Videos nebeneinander braucht man besondere Hardware, etwa einen 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Übereinander (halbe Höhe)“ besteht aus einer oberen und einer unteren Hälfte: Das ganze Bild für das linke Auge ist senkrecht auf die obere Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die untere. Zum Abspielen solcher 3D-Videos braucht man besondere Hardware, etwa einen 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Ein 3D-Video „Übereinander“ enthält das ganze Bild oben und unten: das Bild für das linke Auge oben, das für das rechte Auge unten. Zum Abspielen solcher 3D-Videos braucht man besondere Hardware, etwa einen 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Select the output format from the &quot;Profile&quot; list.</source>
        <translation>Wählen Sie das Ausgabeformat aus der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Video Codec, convert media files to the selected format.</source>
        <translation>Der &quot;Encoder&quot; ist der Video-Codec, mit dem Mediendateien in das gewählte Format umgewandelt werden.</translation>
    </message>
    <message>
        <source>The &quot;Resolution&quot; means the video size in Width(pixels)*Height(pixels).  You can choose a similar size for your playback device screen resolution.</source>
        <translation>Die „Auflösung“ ist die Videogröße in Breite (Pixel)*Höhe (Pixel). Wählen Sie eine Größe, die der Bildschirmauflösung Ihres Abspielgeräts nahekommt.</translation>
    </message>
    <message>
        <source>The &quot;Aspect Ratio&quot; means width to height ratio according to the screen aspect of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain encoder itself, the setting may not be applied.</source>
        <translation>Das „Seitenverhältnis“ ist das Verhältnis von Breite zu Höhe passend zum Bildschirm des Abspielgeräts. Unterstützte Eingaben sind etwa 4:3, 16:9 oder 1.33:1, 1.77:1. Hinweis: Bei manchen Encodern wird diese Einstellung bauartbedingt nicht angewendet.</translation>
    </message>
    <message>
        <source>Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness when played back, and usually 25--30 frame per second can provide you with a very good viewing experience.</source>
        <translation>Legt fest, wie viele Bilder pro Sekunde (FPS) angezeigt werden. Eine höhere Bildrate macht die Wiedergabe flüssiger; meist ergeben 25 bis 30 Bilder pro Sekunde ein sehr gutes Seherlebnis.</translation>
    </message>
    <message>
        <source>The &quot;Video Bitrate&quot; refers to either a constant number of bits used to Encode each second of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.</source>
        <translation>Die „Video-Bitrate“ ist entweder die feste Zahl von Bits, mit der jede Sekunde Video kodiert wird, oder ihr Durchschnitt pro Sekunde (in kbit/s). Je höher die Video-Bitrate, desto besser die Bildqualität.</translation>
    </message>
    <message>
        <source>The &quot;Zoom Mode&quot; can deal with the blank edge when the aspect ratio of the original and the output is different.</source>
        <translation>Der &quot;Zoommodus&quot; bestimmt, wie leere Ränder behandelt werden, wenn sich die Seitenverhältnisse von Original und Ausgabe unterscheiden.</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Audio Codec, convert media files to the selected format.</source>
        <translation>Der &quot;Encoder&quot; ist der Audio-Codec, mit dem Mediendateien in das gewählte Format umgewandelt werden.</translation>
    </message>
    <message>
        <source>The &quot;Sample Rate&quot; refers to the sampling Frequency of an analog to digital conversion (or analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.</source>
        <translation>Die „Abtastrate“ ist die Abtastfrequenz einer Analog-Digital-Wandlung (oder analogen Aufnahme). Sie wird in Abtastwerten pro Sekunde gemessen; 1 Abtastwert pro Sekunde entspricht 1 Hz. Je höher die Abtastrate, desto besser der Klang.</translation>
    </message>
    <message>
        <source>In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Hier wählen Sie die Zahl der Kanäle: 1 (Mono), 2 (Stereo) oder 5.1. Hinweis: Bei einer Ausgabe mit 5.1 oder mehr Kanälen muss die gewählte Eingangstonspur ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>The &quot;Audio Bitrate&quot; refers to either a constant number of bits used to Encode each second of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.</source>
        <translation>Die „Audio-Bitrate“ ist entweder die feste Zahl von Bits, mit der jede Sekunde Audio kodiert wird, oder ihr Durchschnitt pro Sekunde (in kbit/s). Je höher die Audio-Bitrate, desto besser die Klangqualität.</translation>
    </message>
    <message>
        <source>Check this option to turn on 3D settings. Uncheck to turn off 3D settings.</source>
        <translation>Aktivieren Sie diese Option, um die 3D-Einstellungen einzuschalten; deaktivieren Sie sie, um sie auszuschalten.</translation>
    </message>
    <message>
        <source>Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger space sense but the lower comfort level.</source>
        <translation>Stellen Sie die 3D-Tiefe für den besten Seheindruck und Sehkomfort ein. Je größer die Tiefe, desto stärker der Raumeindruck, aber desto geringer der Komfort.</translation>
    </message>
    <message>
        <source>Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and unchecking, you can get the opposite space sense.</source>
        <translation>Tauscht die Bilder für das linke und das rechte Auge. Durch Ein- und Ausschalten erhalten Sie den umgekehrten Raumeindruck.</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation>Die gewählte Kanalzahl wird vom Audio-Encoder nicht unterstützt.</translation>
    </message>
    <message>
        <source>This catalogue has no &quot;User Defined&quot; group, so no profile can be saved.</source>
        <translation>Dieser Katalog hat keine Gruppe „Benutzerdefiniert“; es kann kein Profil gespeichert werden.</translation>
    </message>
    <message>
        <source>This catalogue does not show its &quot;User Defined&quot; group, so no profile can be saved.</source>
        <translation>Dieser Katalog zeigt seine Gruppe „Benutzerdefiniert“ nicht; es kann kein Profil gespeichert werden.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation>Bitte geben Sie den Namen des neuen Profils ein:</translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation>Der angegebene Name ist schon vergeben, bitte geben Sie einen anderen ein.</translation>
    </message>
    <message>
        <source>No more user defined profiles can be created.</source>
        <translation>Es können keine weiteren benutzerdefinierten Profile angelegt werden.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation>Benutzerdefiniertes Profil &quot;%1&quot; wirklich löschen?</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation>Aktuelle Profileinstellungen als benutzerdefiniertes Profil speichern.</translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation>Benutzerdefiniertes Profil löschen.</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video-Bitrate:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio-Bitrate:</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen aktivieren</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</source>
        <translation>Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen Vielfache von 2 sein und zwischen 64*64 und 1920*1280 liegen.</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from %1*%2 to %3*%4.</source>
        <translation>Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen Vielfache von 2 sein und zwischen %1*%2 und %3*%4 liegen.</translation>
    </message>
    <message>
        <source>Resolution (width*height)</source>
        <translation>Auflösung (Breite*Höhe)</translation>
    </message>
    <message>
        <source>Aspect ratio (width:height)</source>
        <translation>Seitenverhältnis (Breite:Höhe)</translation>
    </message>
    <message>
        <source>Anaglyph type</source>
        <translation>Anaglyphentyp</translation>
    </message>
    <message>
        <source>3D depth</source>
        <translation>3D-Tiefe</translation>
    </message>
    <message>
        <source>3D depth value</source>
        <translation>Wert der 3D-Tiefe</translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation>Bitte geben Sie ein gültiges Seitenverhältnis ein. Gültig sind Eingaben wie &quot;16:9&quot;, &quot;1.77:1&quot; oder &quot;1.77&quot;.</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist größer als %1 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1 kbps.</source>
        <translation>Die Audio-Bitrate ist kleiner als %1 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation>Die Audio-Bitrate muss ein Vielfaches von 16 sein.</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than 160 kbps.</source>
        <translation>Die Audio-Bitrate ist größer als 160 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than 8 kbps.</source>
        <translation>Die Audio-Bitrate ist kleiner als 8 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than 384 kbps.</source>
        <translation>Die Audio-Bitrate ist größer als 384 kbps.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than 32 kbps.</source>
        <translation>Die Audio-Bitrate ist kleiner als 32 kbps.</translation>
    </message>
</context>
<context>
    <name>KvProfileView</name>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Namen des gesuchten Profils eingeben</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über 3D-Formate erfahren</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Suchfeld leeren</translation>
    </message>
    <message>
        <source>Search profiles</source>
        <translation>Profile suchen</translation>
    </message>
    <message>
        <source>Choose a profile</source>
        <translation>Profil auswählen</translation>
    </message>
    <message>
        <source>Profile groups</source>
        <translation>Profilgruppen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Nach unten blättern</translation>
    </message>
    <message>
        <source>Resize the panes</source>
        <translation>Größe der Bereiche ändern</translation>
    </message>
    <message>
        <source>No profile name contains &quot;%1&quot;</source>
        <translation>Kein Profilname enthält „%1“</translation>
    </message>
    <message>
        <source>No user defined profiles yet</source>
        <translation>Noch keine benutzerdefinierten Profile</translation>
    </message>
    <message>
        <source>No profile used recently</source>
        <translation>Noch kein Profil zuletzt verwendet</translation>
    </message>
    <message>
        <source>Profiles found: %1</source>
        <translation>Gefundene Profile: %1</translation>
    </message>
    <message>
        <source>Profiles: %1</source>
        <translation>Profile: %1</translation>
    </message>
    <message>
        <source>No profiles in this group</source>
        <translation>Keine Profile in dieser Gruppe</translation>
    </message>
    <message>
        <source>matches in its details</source>
        <translation>passt in den Details</translation>
    </message>
    <message>
        <source>close match for %1</source>
        <translation>ähnlich zu %1</translation>
    </message>
    <message>
        <source>matches %1</source>
        <translation>passt zu %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>No exact match; close matches: %1</source>
        <translation>Kein genauer Treffer; ähnliche Treffer: %1</translation>
    </message>
    <message>
        <source>No profile matches every word of &quot;%1&quot;</source>
        <translation>Kein Profil enthält jedes Wort von &quot;%1&quot;</translation>
    </message>
    <message>
        <source>No profile matches exactly. Close matches:</source>
        <translation>Kein Profil passt genau. Ähnliche Treffer:</translation>
    </message>
</context>
</TS>
