<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DemoWindow</name>
    <message>
        <source>Profile &amp;Set</source>
        <translation>Profil&amp;satz</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>Satz %1</translation>
    </message>
    <message>
        <source>Profile set %1 could not be loaded.</source>
        <translation>Der Profilsatz %1 konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Profile set %1 loaded</source>
        <translation>Profilsatz %1 geladen</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>KvProfile Demo Converter</source>
        <translation>KvProfile-Demo-Konverter</translation>
    </message>
    <message>
        <source>&amp;Profile:</source>
        <translation>&amp;Profil:</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>No source file chosen</source>
        <translation>Keine Quelldatei gewählt</translation>
    </message>
    <message>
        <source>Source: %1</source>
        <translation>Quelle: %1</translation>
    </message>
    <message>
        <source>Your profiles could not be saved in %1.</source>
        <translation>Ihre Profile konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>&lt;i&gt;No profile chosen&lt;/i&gt;</source>
        <translation>&lt;i&gt;Kein Profil gewählt&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>original frame rate</source>
        <translation>ursprüngliche Bildrate</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Zoom mode</source>
        <translation>Zoommodus</translation>
    </message>
    <message>
        <source>3D output</source>
        <translation>3D-Ausgabe</translation>
    </message>
    <message>
        <source>type %1, depth %2%3</source>
        <translation>Typ %1, Tiefe %2%3</translation>
    </message>
    <message>
        <source>, left/right switched</source>
        <translation>, links/rechts vertauscht</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Please choose a video encoder.</source>
        <translation>Bitte wählen Sie einen Video-Encoder.</translation>
    </message>
    <message>
        <source>Output settings changed</source>
        <translation>Ausgabeeinstellungen geändert</translation>
    </message>
    <message>
        <source>Output settings unchanged</source>
        <translation>Ausgabeeinstellungen unverändert</translation>
    </message>
    <message>
        <source>Files of type &quot;%1&quot; cannot be converted.</source>
        <translation>Dateien vom Typ „%1“ können nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>Open Media File</source>
        <translation>Mediendatei öffnen</translation>
    </message>
    <message>
        <source>&amp;Export User Profiles...</source>
        <translation>Benutzerprofile &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Import User Profiles...</source>
        <translation>Benutzerprofile &amp;importieren...</translation>
    </message>
    <message>
        <source>Export User Profiles</source>
        <translation>Benutzerprofile exportieren</translation>
    </message>
    <message>
        <source>Import User Profiles</source>
        <translation>Benutzerprofile importieren</translation>
    </message>
    <message>
        <source>User profiles (*.xml)</source>
        <translation>Benutzerprofile (*.xml)</translation>
    </message>
    <message>
        <source>You have no profiles of your own to export.</source>
        <translation>Sie haben keine eigenen Profile zum Exportieren.</translation>
    </message>
    <message>
        <source>Your profiles could not be written to %1.</source>
        <translation>Ihre Profile konnten nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Nothing was imported: %1</source>
        <translation>Nichts wurde importiert: %1</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Added as &quot;%2&quot;: &quot;%1&quot; (the name was in use)</source>
        <translation>Als „%2“ hinzugefügt: „%1“ (der Name war vergeben)</translation>
    </message>
    <message>
        <source>Replaced: %1</source>
        <translation>Ersetzt: %1</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Not imported: &quot;%1&quot; (%2)</source>
        <translation>Nicht importiert: „%1“ (%2)</translation>
    </message>
    <message>
        <source>The file holds no profiles.</source>
        <translation>Die Datei enthält keine Profile.</translation>
    </message>
    <message numerus="yes">
        <source>%n profile(s) written to %1.</source>
        <translation>
            <numerusform>%n Profil nach %1 geschrieben.</numerusform>
            <numerusform>%n Profile nach %1 geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>HOME is not set, so there is no configuration directory to keep them in</source>
        <translation>HOME ist nicht gesetzt, daher gibt es kein Konfigurationsverzeichnis für sie</translation>
    </message>
    <message>
        <source>no configuration directory was given</source>
        <translation>es wurde kein Konfigurationsverzeichnis angegeben</translation>
    </message>
    <message>
        <source>the directory %1 cannot be created</source>
        <translation>das Verzeichnis %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>nothing can be written in %1 (%2)</source>
        <translation>in %1 kann nichts geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>Your profiles are saved in %1</source>
        <translation>Ihre Profile werden in %1 gespeichert</translation>
    </message>
    <message>
        <source>Your profiles are not saved: %1</source>
        <translation>Ihre Profile werden nicht gespeichert: %1</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); what it holds is not shown, and it is kept aside when your profiles are next saved.</source>
        <translation>%1 konnte nicht gelesen werden (%2); sein Inhalt wird nicht angezeigt, und die Datei wird beim nächsten Speichern Ihrer Profile beiseitegelegt.</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); it was kept as %3.</source>
        <translation>%1 konnte nicht gelesen werden (%2); die Datei wurde als %3 aufbewahrt.</translation>
    </message>
</context>
</TS>
