<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>KvProfileView</name>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Tapez le nom du profil</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>En savoir plus sur la 3D</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Vider la recherche</translation>
    </message>
</context>
<context>
    <name>KvProfileGroup</name>
    <message>
        <source>New</source>
        <translation>Nouveau profil</translation>
    </message>
</context>
<context>
    <name>KvProfile_Profile</name>
    <message>
        <source>3D MP4 Video</source>
        <translation>Vidéo 3D</translation>
    </message>
    <message>
        <source>AVI Video</source>
        <translation>AVI (comme MP4)</translation>
    </message>
</context>
</TS>
