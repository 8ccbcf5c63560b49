<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KvProfile_InputFilter</name>
    <message>
        <source>Видео файлы</source>
        <translation>Videodateien (kyrillisch)</translation>
    </message>
    <message>
        <source>Bilder für Kameras</source>
        <translation>Kamerabilder</translation>
    </message>
</context>
<context>
    <name>KvFileInputFilter</name>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
</context>
</TS>
