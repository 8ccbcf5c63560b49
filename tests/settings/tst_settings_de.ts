<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KvProfileSettingDlg</name>
    <message><source>Profile Settings</source><translation>Profileinstellungen</translation></message>
    <message><source>Video Settings</source><translation>Videoeinstellungen</translation></message>
    <message><source>Letterbox</source><translation>Briefkasten</translation></message>
    <message><source>Pan &amp; Scan</source><translation>Schwenken</translation></message>
    <message><source>Auto</source><translation>Automatisch</translation></message>
    <message><source>Keep Original</source><translation>Original beibehalten</translation></message>
    <message><source>2 Channels Stereo</source><translation>2 Kanäle Stereo</translation></message>
    <message><source>Red/cyan anaglyph, monochrome</source><translation>Rot/Cyan-Anaglyphe, einfarbig</translation></message>
    <message><source>Audio Bitrate is larger than %1 kbps.</source><translation>Die Audiobitrate ist größer als %1 kbps.</translation></message>
</context>
<context>
    <name>KvProfile_Profile</name>
    <message><source>MP4 Video</source><translation>MP4-Video</translation></message>
</context>
</TS>
