<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KvProfile_Profile</name>
    <message>
        <source>All Profiles</source>
        <translation>Alle Profile</translation>
    </message>
    <message>
        <source>Every profile in the catalogue</source>
        <translation>Jedes Profil im Katalog</translation>
    </message>
    <message>
        <source>Recent Used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>The profiles you chose last</source>
        <translation>Die zuletzt von Ihnen gewählten Profile</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Profiles you saved under names of your own</source>
        <translation>Profile, die Sie unter eigenen Namen gespeichert haben</translation>
    </message>
    <message>
        <source>General Video</source>
        <translation>Allgemeines Video</translation>
    </message>
    <message>
        <source>Common video formats for computers</source>
        <translation>Gängige Videoformate für Computer</translation>
    </message>
    <message>
        <source>MP4 Video</source>
        <translation>MP4-Video</translation>
    </message>
    <message>
        <source>MP4 files with H.264 or MPEG-4 video</source>
        <translation>MP4-Dateien mit H.264- oder MPEG-4-Video</translation>
    </message>
    <message>
        <source>AVI Video</source>
        <translation>AVI-Video</translation>
    </message>
    <message>
        <source>AVI files</source>
        <translation>AVI-Dateien</translation>
    </message>
    <message>
        <source>MKV Video</source>
        <translation>MKV-Video</translation>
    </message>
    <message>
        <source>MKV files with surround sound</source>
        <translation>MKV-Dateien mit Raumklang</translation>
    </message>
    <message>
        <source>MPEG Video</source>
        <translation>MPEG-Video</translation>
    </message>
    <message>
        <source>MPEG-1 and MPEG-2 program streams</source>
        <translation>MPEG-1- und MPEG-2-Programmströme</translation>
    </message>
    <message>
        <source>OGV Video</source>
        <translation>OGV-Video</translation>
    </message>
    <message>
        <source>Ogg video with free codecs</source>
        <translation>Ogg-Video mit freien Codecs</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>High definition video at 720p and 1080p</source>
        <translation>Hochauflösendes Video in 720p und 1080p</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web-Video</translation>
    </message>
    <message>
        <source>Video for web pages and video sharing sites</source>
        <translation>Video für Webseiten und Videoportale</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Video for phones, tablets, consoles and televisions</source>
        <translation>Video für Telefone, Tablets, Konsolen und Fernseher</translation>
    </message>
    <message>
        <source>Smartphone</source>
        <translation>Smartphone</translation>
    </message>
    <message>
        <source>Video for smartphones</source>
        <translation>Video für Smartphones</translation>
    </message>
    <message>
        <source>Tablet</source>
        <translation>Tablet</translation>
    </message>
    <message>
        <source>Video for tablets</source>
        <translation>Video für Tablets</translation>
    </message>
    <message>
        <source>Game Console</source>
        <translation>Spielkonsole</translation>
    </message>
    <message>
        <source>Video for game consoles</source>
        <translation>Video für Spielkonsolen</translation>
    </message>
    <message>
        <source>Portable Player</source>
        <translation>Tragbarer Player</translation>
    </message>
    <message>
        <source>Video for pocket media players</source>
        <translation>Video für Taschen-Mediaplayer</translation>
    </message>
    <message>
        <source>Television</source>
        <translation>Fernseher</translation>
    </message>
    <message>
        <source>Video for television sets and media streamers</source>
        <translation>Video für Fernsehgeräte und Media-Streamer</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio only: the picture is dropped</source>
        <translation>Nur Ton: das Bild wird verworfen</translation>
    </message>
    <message>
        <source>Lossy Audio</source>
        <translation>Verlustbehaftetes Audio</translation>
    </message>
    <message>
        <source>Compressed audio formats</source>
        <translation>Komprimierte Audioformate</translation>
    </message>
    <message>
        <source>Lossless Audio</source>
        <translation>Verlustfreies Audio</translation>
    </message>
    <message>
        <source>Audio without any loss of quality</source>
        <translation>Audio ohne jeden Qualitätsverlust</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D-Video</translation>
    </message>
    <message>
        <source>Stereoscopic video: side by side, top and bottom, anaglyph</source>
        <translation>Stereoskopisches Video: nebeneinander, übereinander, Anaglyphen</translation>
    </message>
    <message>
        <source>DVD and Broadcast</source>
        <translation>DVD und Rundfunk</translation>
    </message>
    <message>
        <source>MPEG-2 and MPEG-1 for discs and broadcast equipment</source>
        <translation>MPEG-2 und MPEG-1 für Discs und Sendetechnik</translation>
    </message>
    <message>
        <source>Legacy Devices</source>
        <translation>Ältere Geräte</translation>
    </message>
    <message>
        <source>Formats for devices of an earlier generation</source>
        <translation>Formate für Geräte einer früheren Generation</translation>
    </message>
    <message>
        <source>MP4 H.264 Video</source>
        <translation>MP4 H.264-Video</translation>
    </message>
    <message>
        <source>MP4 with H.264 video and AAC audio, good quality at a moderate size</source>
        <translation>MP4 mit H.264-Video und AAC-Audio, gute Qualität bei mäßiger Größe</translation>
    </message>
    <message>
        <source>MP4 MPEG-4 Video</source>
        <translation>MP4 MPEG-4-Video</translation>
    </message>
    <message>
        <source>MP4 with MPEG-4 video, plays on older computers</source>
        <translation>MP4 mit MPEG-4-Video, läuft auf älteren Computern</translation>
    </message>
    <message>
        <source>MP4 H.264 High Quality</source>
        <translation>MP4 H.264 Hohe Qualität</translation>
    </message>
    <message>
        <source>MP4 with H.264 at a high bitrate for archiving</source>
        <translation>MP4 mit H.264 bei hoher Bitrate zum Archivieren</translation>
    </message>
    <message>
        <source>MP4 H.264 Small Size</source>
        <translation>MP4 H.264 Kleine Dateigröße</translation>
    </message>
    <message>
        <source>MP4 with H.264 at a low bitrate for small files</source>
        <translation>MP4 mit H.264 bei niedriger Bitrate für kleine Dateien</translation>
    </message>
    <message>
        <source>AVI MPEG-4 Video</source>
        <translation>AVI MPEG-4-Video</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video and MP3 audio</source>
        <translation>AVI mit MPEG-4-Video und MP3-Audio</translation>
    </message>
    <message>
        <source>AVI H.264 Video</source>
        <translation>AVI H.264-Video</translation>
    </message>
    <message>
        <source>AVI with H.264 video and MP3 audio</source>
        <translation>AVI mit H.264-Video und MP3-Audio</translation>
    </message>
    <message>
        <source>AVI Motion JPEG</source>
        <translation>AVI Motion JPEG</translation>
    </message>
    <message>
        <source>AVI with Motion JPEG video, easy to edit frame by frame</source>
        <translation>AVI mit Motion-JPEG-Video, Bild für Bild leicht zu bearbeiten</translation>
    </message>
    <message>
        <source>MKV H.264 Video</source>
        <translation>MKV H.264-Video</translation>
    </message>
    <message>
        <source>MKV with H.264 video and 5.1 AC3 audio</source>
        <translation>MKV mit H.264-Video und 5.1-AC3-Audio</translation>
    </message>
    <message>
        <source>MKV H.264 Full HD</source>
        <translation>MKV H.264 Full HD</translation>
    </message>
    <message>
        <source>MKV with H.264 video at 1080p and 5.1 AC3 audio</source>
        <translation>MKV mit H.264-Video in 1080p und 5.1-AC3-Audio</translation>
    </message>
    <message>
        <source>MKV MPEG-4 Video</source>
        <translation>MKV MPEG-4-Video</translation>
    </message>
    <message>
        <source>MKV with MPEG-4 video and Vorbis audio</source>
        <translation>MKV mit MPEG-4-Video und Vorbis-Audio</translation>
    </message>
    <message>
        <source>MPEG-1 Video</source>
        <translation>MPEG-1-Video</translation>
    </message>
    <message>
        <source>MPEG-1 video with MP2 audio for very old players</source>
        <translation>MPEG-1-Video mit MP2-Audio für sehr alte Player</translation>
    </message>
    <message>
        <source>MPEG-2 Video</source>
        <translation>MPEG-2-Video</translation>
    </message>
    <message>
        <source>MPEG-2 video with MP2 audio</source>
        <translation>MPEG-2-Video mit MP2-Audio</translation>
    </message>
    <message>
        <source>OGV Theora Video</source>
        <translation>OGV Theora-Video</translation>
    </message>
    <message>
        <source>Ogg video with Theora and Vorbis, free formats throughout</source>
        <translation>Ogg-Video mit Theora und Vorbis, durchgehend freie Formate</translation>
    </message>
    <message>
        <source>HD MP4 720p</source>
        <translation>HD MP4 720p</translation>
    </message>
    <message>
        <source>High definition MP4, 1280x720, H.264</source>
        <translation>Hochauflösendes MP4, 1280x720, H.264</translation>
    </message>
    <message>
        <source>HD MP4 1080p</source>
        <translation>HD MP4 1080p</translation>
    </message>
    <message>
        <source>Full high definition MP4, 1920x1080, H.264</source>
        <translation>Full-HD-MP4, 1920x1080, H.264</translation>
    </message>
    <message>
        <source>HD MKV 1080p</source>
        <translation>HD MKV 1080p</translation>
    </message>
    <message>
        <source>Full high definition MKV with 5.1 AC3 audio</source>
        <translation>Full-HD-MKV mit 5.1-AC3-Audio</translation>
    </message>
    <message>
        <source>HD MPEG-2 TS 1080i</source>
        <translation>HD MPEG-2 TS 1080i</translation>
    </message>
    <message>
        <source>MPEG-2 transport stream at 1080 lines for broadcast equipment</source>
        <translation>MPEG-2-Transportstrom mit 1080 Zeilen für Sendetechnik</translation>
    </message>
    <message>
        <source>HD AVI 720p</source>
        <translation>HD AVI 720p</translation>
    </message>
    <message>
        <source>High definition AVI with MPEG-4 video</source>
        <translation>Hochauflösendes AVI mit MPEG-4-Video</translation>
    </message>
    <message>
        <source>WebM VP8 480p</source>
        <translation>WebM VP8 480p</translation>
    </message>
    <message>
        <source>WebM for web pages, 854x480</source>
        <translation>WebM für Webseiten, 854x480</translation>
    </message>
    <message>
        <source>WebM VP8 720p</source>
        <translation>WebM VP8 720p</translation>
    </message>
    <message>
        <source>WebM for web pages, 1280x720</source>
        <translation>WebM für Webseiten, 1280x720</translation>
    </message>
    <message>
        <source>Web MP4 Streaming 360p</source>
        <translation>Web-MP4-Streaming 360p</translation>
    </message>
    <message>
        <source>MP4 prepared for progressive playback on the web</source>
        <translation>MP4, vorbereitet für progressive Wiedergabe im Web</translation>
    </message>
    <message>
        <source>Web MP4 Streaming 720p</source>
        <translation>Web-MP4-Streaming 720p</translation>
    </message>
    <message>
        <source>MP4 prepared for progressive playback on the web, 720p</source>
        <translation>MP4, vorbereitet für progressive Wiedergabe im Web, 720p</translation>
    </message>
    <message>
        <source>Video Sharing Site 1080p</source>
        <translation>Videoportal 1080p</translation>
    </message>
    <message>
        <source>Upload quality for video sharing sites</source>
        <translation>Upload-Qualität für Videoportale</translation>
    </message>
    <message>
        <source>Web OGV 360p</source>
        <translation>Web-OGV 360p</translation>
    </message>
    <message>
        <source>Ogg Theora for web pages</source>
        <translation>Ogg Theora für Webseiten</translation>
    </message>
    <message>
        <source>Smartphone (Basic)</source>
        <translation>Smartphone (Einfach)</translation>
    </message>
    <message>
        <source>H.264 baseline for entry-level smartphones</source>
        <translation>H.264 Baseline für Einsteiger-Smartphones</translation>
    </message>
    <message>
        <source>Smartphone (HD)</source>
        <translation>Smartphone (HD)</translation>
    </message>
    <message>
        <source>H.264 at 720p for current smartphones</source>
        <translation>H.264 in 720p für aktuelle Smartphones</translation>
    </message>
    <message>
        <source>Smartphone (Full HD)</source>
        <translation>Smartphone (Full HD)</translation>
    </message>
    <message>
        <source>H.264 at 1080p for large smartphone screens</source>
        <translation>H.264 in 1080p für große Smartphone-Bildschirme</translation>
    </message>
    <message>
        <source>Smartphone 3GP</source>
        <translation>Smartphone 3GP</translation>
    </message>
    <message>
        <source>3GP with H.263 for very small phone screens</source>
        <translation>3GP mit H.263 für sehr kleine Telefonbildschirme</translation>
    </message>
    <message>
        <source>Smartphone MPEG-4</source>
        <translation>Smartphone MPEG-4</translation>
    </message>
    <message>
        <source>MPEG-4 video for older smartphones</source>
        <translation>MPEG-4-Video für ältere Smartphones</translation>
    </message>
    <message>
        <source>Tablet (Standard)</source>
        <translation>Tablet (Standard)</translation>
    </message>
    <message>
        <source>H.264 for 4:3 tablets</source>
        <translation>H.264 für 4:3-Tablets</translation>
    </message>
    <message>
        <source>Tablet (HD)</source>
        <translation>Tablet (HD)</translation>
    </message>
    <message>
        <source>H.264 for widescreen HD tablets</source>
        <translation>H.264 für HD-Tablets im Breitbildformat</translation>
    </message>
    <message>
        <source>Tablet (Full HD)</source>
        <translation>Tablet (Full HD)</translation>
    </message>
    <message>
        <source>H.264 for tablets with 1920x1200 screens</source>
        <translation>H.264 für Tablets mit 1920x1200-Bildschirmen</translation>
    </message>
    <message>
        <source>Tablet MPEG-4</source>
        <translation>Tablet MPEG-4</translation>
    </message>
    <message>
        <source>MPEG-4 video for older tablets</source>
        <translation>MPEG-4-Video für ältere Tablets</translation>
    </message>
    <message>
        <source>Game Console (HD)</source>
        <translation>Spielkonsole (HD)</translation>
    </message>
    <message>
        <source>H.264 at 720p for game consoles</source>
        <translation>H.264 in 720p für Spielkonsolen</translation>
    </message>
    <message>
        <source>Game Console (Full HD)</source>
        <translation>Spielkonsole (Full HD)</translation>
    </message>
    <message>
        <source>H.264 at 1080p for game consoles</source>
        <translation>H.264 in 1080p für Spielkonsolen</translation>
    </message>
    <message>
        <source>Game Console AVI</source>
        <translation>Spielkonsole AVI</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video and AC3 audio for game consoles</source>
        <translation>AVI mit MPEG-4-Video und AC3-Audio für Spielkonsolen</translation>
    </message>
    <message>
        <source>Handheld Game Console</source>
        <translation>Handheld-Spielkonsole</translation>
    </message>
    <message>
        <source>H.264 for handheld game consoles, 480x272</source>
        <translation>H.264 für Handheld-Spielkonsolen, 480x272</translation>
    </message>
    <message>
        <source>Portable Media Player</source>
        <translation>Tragbarer Mediaplayer</translation>
    </message>
    <message>
        <source>H.264 for pocket media players, 320x240</source>
        <translation>H.264 für Taschen-Mediaplayer, 320x240</translation>
    </message>
    <message>
        <source>Portable Media Player (Wide)</source>
        <translation>Tragbarer Mediaplayer (Breitbild)</translation>
    </message>
    <message>
        <source>H.264 for widescreen pocket players, 480x272</source>
        <translation>H.264 für Taschenplayer mit Breitbild, 480x272</translation>
    </message>
    <message>
        <source>Portable Video Player MPEG-4</source>
        <translation>Tragbarer Videoplayer MPEG-4</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video for pocket video players</source>
        <translation>AVI mit MPEG-4-Video für Taschen-Videoplayer</translation>
    </message>
    <message>
        <source>Television HD (720p)</source>
        <translation>Fernseher HD (720p)</translation>
    </message>
    <message>
        <source>H.264 for television sets with a USB port, 720p</source>
        <translation>H.264 für Fernsehgeräte mit USB-Anschluss, 720p</translation>
    </message>
    <message>
        <source>Television Full HD (1080p)</source>
        <translation>Fernseher Full HD (1080p)</translation>
    </message>
    <message>
        <source>H.264 for television sets with a USB port, 1080p</source>
        <translation>H.264 für Fernsehgeräte mit USB-Anschluss, 1080p</translation>
    </message>
    <message>
        <source>Television SD (MPEG-2)</source>
        <translation>Fernseher SD (MPEG-2)</translation>
    </message>
    <message>
        <source>MPEG-2 for standard definition television sets</source>
        <translation>MPEG-2 für Fernsehgeräte mit Standardauflösung</translation>
    </message>
    <message>
        <source>Media Streamer Box</source>
        <translation>Media-Streamer-Box</translation>
    </message>
    <message>
        <source>H.264 for network media streamers attached to a television</source>
        <translation>H.264 für Netzwerk-Media-Streamer am Fernseher</translation>
    </message>
    <message>
        <source>MP3 Audio</source>
        <translation>MP3-Audio</translation>
    </message>
    <message>
        <source>MP3 audio, plays everywhere</source>
        <translation>MP3-Audio, läuft überall</translation>
    </message>
    <message>
        <source>MP3 Audio (High Quality)</source>
        <translation>MP3-Audio (Hohe Qualität)</translation>
    </message>
    <message>
        <source>MP3 audio at 320 kbps</source>
        <translation>MP3-Audio mit 320 kbit/s</translation>
    </message>
    <message>
        <source>AAC Audio</source>
        <translation>AAC-Audio</translation>
    </message>
    <message>
        <source>AAC audio in an M4A file</source>
        <translation>AAC-Audio in einer M4A-Datei</translation>
    </message>
    <message>
        <source>AC3 Audio</source>
        <translation>AC3-Audio</translation>
    </message>
    <message>
        <source>AC3 audio with 5.1 channels</source>
        <translation>AC3-Audio mit 5.1 Kanälen</translation>
    </message>
    <message>
        <source>MP2 Audio</source>
        <translation>MP2-Audio</translation>
    </message>
    <message>
        <source>MPEG-1 Layer II audio as used in broadcasting</source>
        <translation>MPEG-1-Layer-II-Audio, wie im Rundfunk verwendet</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio</source>
        <translation>OGG-Vorbis-Audio</translation>
    </message>
    <message>
        <source>Vorbis audio in an Ogg file</source>
        <translation>Vorbis-Audio in einer Ogg-Datei</translation>
    </message>
    <message>
        <source>Audiobook (Mono AAC)</source>
        <translation>Hörbuch (Mono-AAC)</translation>
    </message>
    <message>
        <source>Mono AAC at a low bitrate for spoken word</source>
        <translation>Mono-AAC bei niedriger Bitrate für gesprochenes Wort</translation>
    </message>
    <message>
        <source>FLAC Audio</source>
        <translation>FLAC-Audio</translation>
    </message>
    <message>
        <source>Lossless FLAC audio</source>
        <translation>Verlustfreies FLAC-Audio</translation>
    </message>
    <message>
        <source>WAV Audio</source>
        <translation>WAV-Audio</translation>
    </message>
    <message>
        <source>Uncompressed PCM audio in a WAV file</source>
        <translation>Unkomprimiertes PCM-Audio in einer WAV-Datei</translation>
    </message>
    <message>
        <source>AIFF Audio</source>
        <translation>AIFF-Audio</translation>
    </message>
    <message>
        <source>Uncompressed PCM audio in an AIFF file</source>
        <translation>Unkomprimiertes PCM-Audio in einer AIFF-Datei</translation>
    </message>
    <message>
        <source>3D MP4 Side by Side</source>
        <translation>3D-MP4 nebeneinander</translation>
    </message>
    <message>
        <source>3D MP4, left and right views side by side at half width</source>
        <translation>3D-MP4, linke und rechte Ansicht nebeneinander in halber Breite</translation>
    </message>
    <message>
        <source>3D MP4 Top and Bottom</source>
        <translation>3D-MP4 übereinander</translation>
    </message>
    <message>
        <source>3D MP4, views above each other at half height</source>
        <translation>3D-MP4, Ansichten übereinander in halber Höhe</translation>
    </message>
    <message>
        <source>3D MP4 Anaglyph Red/Cyan</source>
        <translation>3D-MP4 Anaglyph Rot/Cyan</translation>
    </message>
    <message>
        <source>3D MP4 for red/cyan glasses, full colour</source>
        <translation>3D-MP4 für Rot/Cyan-Brillen, volle Farben</translation>
    </message>
    <message>
        <source>3D MKV Side by Side Full</source>
        <translation>3D-MKV nebeneinander, volle Breite</translation>
    </message>
    <message>
        <source>3D MKV, both views side by side at full width</source>
        <translation>3D-MKV, beide Ansichten nebeneinander in voller Breite</translation>
    </message>
    <message>
        <source>3D AVI Anaglyph Green/Magenta</source>
        <translation>3D-AVI Anaglyph Grün/Magenta</translation>
    </message>
    <message>
        <source>3D AVI for green/magenta glasses</source>
        <translation>3D-AVI für Grün/Magenta-Brillen</translation>
    </message>
    <message>
        <source>3D Smartphone Anaglyph</source>
        <translation>3D-Smartphone Anaglyph</translation>
    </message>
    <message>
        <source>3D for phone screens and red/cyan glasses, high quality colours</source>
        <translation>3D für Telefonbildschirme und Rot/Cyan-Brillen, Farben in hoher Qualität</translation>
    </message>
    <message>
        <source>DVD Video PAL</source>
        <translation>DVD-Video PAL</translation>
    </message>
    <message>
        <source>MPEG-2 for DVD authoring, 720x576 at 25 fps</source>
        <translation>MPEG-2 für die DVD-Erstellung, 720x576 bei 25 fps</translation>
    </message>
    <message>
        <source>DVD Video NTSC</source>
        <translation>DVD-Video NTSC</translation>
    </message>
    <message>
        <source>MPEG-2 for DVD authoring, 720x480 at 30 fps</source>
        <translation>MPEG-2 für die DVD-Erstellung, 720x480 bei 30 fps</translation>
    </message>
    <message>
        <source>Broadcast MPEG-2 TS</source>
        <translation>Rundfunk MPEG-2 TS</translation>
    </message>
    <message>
        <source>MPEG-2 transport stream for standard definition broadcast</source>
        <translation>MPEG-2-Transportstrom für Rundfunk in Standardauflösung</translation>
    </message>
    <message>
        <source>Video CD (MPEG-1)</source>
        <translation>Video-CD (MPEG-1)</translation>
    </message>
    <message>
        <source>MPEG-1 at 352x288 for video CD players</source>
        <translation>MPEG-1 mit 352x288 für Video-CD-Player</translation>
    </message>
    <message>
        <source>Legacy Phone 3GP</source>
        <translation>Altes Telefon 3GP</translation>
    </message>
    <message>
        <source>3GP for early camera phones</source>
        <translation>3GP für frühe Kamerahandys</translation>
    </message>
    <message>
        <source>Legacy Player AVI</source>
        <translation>Alter Player AVI</translation>
    </message>
    <message>
        <source>AVI for early portable players</source>
        <translation>AVI für frühe tragbare Player</translation>
    </message>
</context>
<context>
    <name>KvProfile_InputFilter</name>
    <message>
        <source>MP4 Files</source>
        <translation>MP4-Dateien</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>AVI-Dateien</translation>
    </message>
    <message>
        <source>MKV Files</source>
        <translation>MKV-Dateien</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>MPEG-Dateien</translation>
    </message>
    <message>
        <source>WebM Files</source>
        <translation>WebM-Dateien</translation>
    </message>
    <message>
        <source>3GP Files</source>
        <translation>3GP-Dateien</translation>
    </message>
    <message>
        <source>OGV Files</source>
        <translation>OGV-Dateien</translation>
    </message>
    <message>
        <source>MP3 Files</source>
        <translation>MP3-Dateien</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>AAC-Dateien</translation>
    </message>
    <message>
        <source>WAV Files</source>
        <translation>WAV-Dateien</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>FLAC-Dateien</translation>
    </message>
    <message>
        <source>OGG Files</source>
        <translation>OGG-Dateien</translation>
    </message>
</context>
</TS>

