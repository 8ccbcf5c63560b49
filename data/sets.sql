-- Sample catalogue: profile sets, hierarchy, memberships, 3D settings and input sets.
-- Run after the schema and the import of data/groups.xml and data/profiles.xml;
-- profiles are found by name, so their ids (file positions) may change.

-- Groups: 3D flag, and one group meant for another platform (os_restraint without bit 0).
UPDATE profile_group SET flags = 1 WHERE name = '3D Video';
UPDATE profile_group SET os_restraint = 2 WHERE name = 'Legacy Devices';
UPDATE profile_group SET os_restraint = 3 WHERE name = 'DVD and Broadcast';

-- 3D profiles: flags bit 0 and their output type, depth and view order.
UPDATE profile_item SET flags = 1, "3d_output" = 2, "3d_depth" = 10, "3d_switch_LR" = 0 WHERE name = '3D MP4 Side by Side';
UPDATE profile_item SET flags = 1, "3d_output" = 4, "3d_depth" = 10, "3d_switch_LR" = 0 WHERE name = '3D MP4 Top and Bottom';
UPDATE profile_item SET flags = 1, "3d_output" = 12, "3d_depth" = 20, "3d_switch_LR" = 0 WHERE name = '3D MP4 Anaglyph Red/Cyan';
UPDATE profile_item SET flags = 1, "3d_output" = 1, "3d_depth" = 10, "3d_switch_LR" = 0 WHERE name = '3D MKV Side by Side Full';
UPDATE profile_item SET flags = 1, "3d_output" = 16, "3d_depth" = 15, "3d_switch_LR" = 1 WHERE name = '3D AVI Anaglyph Green/Magenta';
UPDATE profile_item SET flags = 1, "3d_output" = 13, "3d_depth" = 10, "3d_switch_LR" = 0 WHERE name = '3D Smartphone Anaglyph';

-- A profile for another platform: listed, but never loaded here.
UPDATE profile_item SET os_restraint = 2 WHERE name = 'Legacy Player AVI';

-- Hierarchy: parent, child, place among the parent's children and profiles.
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 11, 0);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 12, 1);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 13, 2);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 14, 3);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (10, 15, 4);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (40, 41, 0);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (40, 42, 1);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (40, 43, 2);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (40, 44, 3);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (40, 45, 4);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (50, 51, 0);
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (50, 52, 1);
-- HD Video mixes profiles and a child group: Television sits between its profiles.
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (20, 45, 2);

-- Memberships.
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 11, id, 0 FROM profile_item WHERE name = 'MP4 H.264 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 11, id, 1 FROM profile_item WHERE name = 'MP4 MPEG-4 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 11, id, 2 FROM profile_item WHERE name = 'MP4 H.264 High Quality';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 11, id, 3 FROM profile_item WHERE name = 'MP4 H.264 Small Size';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 12, id, 0 FROM profile_item WHERE name = 'AVI MPEG-4 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 12, id, 1 FROM profile_item WHERE name = 'AVI H.264 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 12, id, 2 FROM profile_item WHERE name = 'AVI Motion JPEG';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 13, id, 0 FROM profile_item WHERE name = 'MKV H.264 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 13, id, 1 FROM profile_item WHERE name = 'MKV H.264 Full HD';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 13, id, 2 FROM profile_item WHERE name = 'MKV MPEG-4 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 14, id, 0 FROM profile_item WHERE name = 'MPEG-1 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 14, id, 1 FROM profile_item WHERE name = 'MPEG-2 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 15, id, 0 FROM profile_item WHERE name = 'OGV Theora Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 20, id, 0 FROM profile_item WHERE name = 'HD MP4 720p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 20, id, 1 FROM profile_item WHERE name = 'HD MP4 1080p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 20, id, 3 FROM profile_item WHERE name = 'HD MKV 1080p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 20, id, 4 FROM profile_item WHERE name = 'HD MPEG-2 TS 1080i';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 20, id, 5 FROM profile_item WHERE name = 'HD AVI 720p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 0 FROM profile_item WHERE name = 'MP4 H.264 Video';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 1 FROM profile_item WHERE name = 'WebM VP8 480p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 2 FROM profile_item WHERE name = 'WebM VP8 720p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 3 FROM profile_item WHERE name = 'Web MP4 Streaming 360p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 4 FROM profile_item WHERE name = 'Web MP4 Streaming 720p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 5 FROM profile_item WHERE name = 'Video Sharing Site 1080p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 30, id, 6 FROM profile_item WHERE name = 'Web OGV 360p';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 0 FROM profile_item WHERE name = 'Smartphone (Basic)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 1 FROM profile_item WHERE name = 'Smartphone (HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 2 FROM profile_item WHERE name = 'Smartphone (Full HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 3 FROM profile_item WHERE name = 'Smartphone 3GP';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 4 FROM profile_item WHERE name = 'Smartphone MPEG-4';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 41, id, 5 FROM profile_item WHERE name = '3D Smartphone Anaglyph';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 42, id, 0 FROM profile_item WHERE name = 'Tablet (Standard)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 42, id, 1 FROM profile_item WHERE name = 'Tablet (HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 42, id, 2 FROM profile_item WHERE name = 'Tablet (Full HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 42, id, 3 FROM profile_item WHERE name = 'Tablet MPEG-4';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 43, id, 0 FROM profile_item WHERE name = 'Game Console (HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 43, id, 1 FROM profile_item WHERE name = 'Game Console (Full HD)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 43, id, 2 FROM profile_item WHERE name = 'Game Console AVI';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 43, id, 3 FROM profile_item WHERE name = 'Handheld Game Console';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 44, id, 0 FROM profile_item WHERE name = 'Portable Media Player';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 44, id, 1 FROM profile_item WHERE name = 'Portable Media Player (Wide)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 44, id, 2 FROM profile_item WHERE name = 'Portable Video Player MPEG-4';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 45, id, 0 FROM profile_item WHERE name = 'Television HD (720p)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 45, id, 1 FROM profile_item WHERE name = 'Television Full HD (1080p)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 45, id, 2 FROM profile_item WHERE name = 'Television SD (MPEG-2)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 45, id, 3 FROM profile_item WHERE name = 'Media Streamer Box';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 0 FROM profile_item WHERE name = 'MP3 Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 1 FROM profile_item WHERE name = 'MP3 Audio (High Quality)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 2 FROM profile_item WHERE name = 'AAC Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 3 FROM profile_item WHERE name = 'AC3 Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 4 FROM profile_item WHERE name = 'MP2 Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 5 FROM profile_item WHERE name = 'OGG Vorbis Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 51, id, 6 FROM profile_item WHERE name = 'Audiobook (Mono AAC)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 52, id, 0 FROM profile_item WHERE name = 'FLAC Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 52, id, 1 FROM profile_item WHERE name = 'WAV Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 52, id, 2 FROM profile_item WHERE name = 'AIFF Audio';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 0 FROM profile_item WHERE name = '3D MP4 Side by Side';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 1 FROM profile_item WHERE name = '3D MP4 Top and Bottom';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 2 FROM profile_item WHERE name = '3D MP4 Anaglyph Red/Cyan';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 3 FROM profile_item WHERE name = '3D MKV Side by Side Full';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 4 FROM profile_item WHERE name = '3D AVI Anaglyph Green/Magenta';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 60, id, 5 FROM profile_item WHERE name = '3D Smartphone Anaglyph';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 70, id, 0 FROM profile_item WHERE name = 'DVD Video PAL';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 70, id, 1 FROM profile_item WHERE name = 'DVD Video NTSC';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 70, id, 2 FROM profile_item WHERE name = 'Broadcast MPEG-2 TS';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 70, id, 3 FROM profile_item WHERE name = 'Video CD (MPEG-1)';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 80, id, 0 FROM profile_item WHERE name = 'Legacy Phone 3GP';
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT 80, id, 1 FROM profile_item WHERE name = 'Legacy Player AVI';

-- Set 1: the full catalogue.
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 1, 1, 0);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 2, 1, 1);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 3, 1, 2);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 10, 1, 3);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 20, 1, 4);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 30, 1, 5);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 40, 1, 6);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 50, 1, 7);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 60, 1, 8);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 70, 1, 9);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 80, 1, 10);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 11, 0, 11);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 12, 0, 12);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 13, 0, 13);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 14, 0, 14);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 15, 0, 15);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 41, 0, 16);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 42, 0, 17);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 43, 0, 18);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 44, 0, 19);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 45, 0, 20);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 51, 0, 21);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 52, 0, 22);
-- Devices does not offer the 3GP phone profile (it reaches Devices through Smartphone).
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 1, 40, id FROM profile_item WHERE name = 'Smartphone 3GP';
-- Set 1 ships no Motion JPEG: the profile's only membership is dropped.
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 1, 12, id FROM profile_item WHERE name = 'AVI Motion JPEG';

-- Set 2: a compact catalogue for portable devices, no 3D.
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 1, 1, 0);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 2, 1, 1);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 3, 1, 2);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 41, 1, 3);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 42, 1, 4);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 30, 1, 5);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 50, 1, 6);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 51, 0, 7);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (2, 52, 0, 8);
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 2, 50, id FROM profile_item WHERE name = 'WAV Audio';
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 2, 30, id FROM profile_item WHERE name = 'Web OGV 360p';
INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 2, 41, id FROM profile_item WHERE name = '3D Smartphone Anaglyph';

-- Input file types.
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (1, 'MP4 Files', '*.mp4;*.m4v', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (2, 'AVI Files', '*.avi', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (3, 'MKV Files', '*.mkv', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (4, 'MPEG Files', '*.mpg;*.mpeg;*.vob;*.ts', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (5, 'WebM Files', '*.webm', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (6, '3GP Files', '*.3gp;*.3g2', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (7, 'OGV Files', '*.ogv', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (8, 'MP3 Files', '*.mp3', 1);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (9, 'AAC Files', '*.aac;*.m4a', 1);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (10, 'WAV Files', '*.wav', 1);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (11, 'FLAC Files', '*.flac', 1);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (12, 'OGG Files', '*.ogg;*.oga', 1);
-- Input set 1 takes every type and any other file; set 2 one video and one audio type only.
INSERT INTO input_set (id, name, support_allfiles) VALUES (1, 'Converter', 1);
INSERT INTO input_set (id, name, support_allfiles) VALUES (2, 'Portable', 0);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 1);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 2);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 3);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 4);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 5);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 6);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 7);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 8);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 9);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 10);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 11);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (1, 12);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (2, 1);
INSERT INTO input_set_filter (set_id, filter_id) VALUES (2, 8);
