<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KvProfile_Profile</name>
    <message>
        <source>MP4 Video</source>
        <translation>MP4-Video</translation>
    </message>
    <message>
        <source>Plays on most phones and players.</source>
        <translation>Läuft auf den meisten Telefonen und Playern.</translation>
    </message>
    <message>
        <source>Видео для телефона</source>
        <translation>Telefonvideo</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Videos</translation>
    </message>
</context>
</TS>
