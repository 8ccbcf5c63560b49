-- Schema of the profile database: every table and column the library reads.
-- The import writes profile_group (id, name, description, icon) and
-- profile_item (all columns but os_restraint, the 3D columns and flags);
-- everything else comes from the set SQL files.

-- Groups. os_restraint: 0 or a value with bit 0 set loads the row here.
-- flags bit 0 marks a 3D group.
CREATE TABLE profile_group (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    icon TEXT,
    os_restraint INTEGER NOT NULL DEFAULT 0,
    flags INTEGER NOT NULL DEFAULT 0
);

-- Profiles. Value lists are texts of ","-separated entries, "value$label"
-- (resolutions: plain "W*H"). Bitrates in bit/s, sample rates in Hz.
CREATE TABLE profile_item (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    icon TEXT,
    icon_large TEXT,
    format_ext TEXT,
    format_name TEXT,
    audio_format INTEGER NOT NULL DEFAULT 0,
    video_codec_name TEXT,
    width INTEGER NOT NULL DEFAULT 0,
    height INTEGER NOT NULL DEFAULT 0,
    keep_ori_frame_rate INTEGER NOT NULL DEFAULT 0,
    frame_rate INTEGER NOT NULL DEFAULT 0,
    video_bitrate INTEGER NOT NULL DEFAULT 0,
    audio_codec_name TEXT,
    sample_rate INTEGER NOT NULL DEFAULT 0,
    channel INTEGER NOT NULL DEFAULT 0,
    audio_bitrate INTEGER NOT NULL DEFAULT 0,
    extra_param TEXT,
    video_codecs TEXT,
    resolutions TEXT,
    frame_rates TEXT,
    video_bitrates TEXT,
    audio_codecs TEXT,
    sample_rates TEXT,
    channels TEXT,
    audio_bitrates TEXT,
    os_restraint INTEGER NOT NULL DEFAULT 0,
    "3d_output" INTEGER NOT NULL DEFAULT 0,
    "3d_depth" INTEGER NOT NULL DEFAULT 0,
    "3d_switch_LR" INTEGER NOT NULL DEFAULT 0,
    flags INTEGER NOT NULL DEFAULT 0
);

-- Group hierarchy: sequence orders a group's children and direct profiles together.
CREATE TABLE profile_group_group (
    parent_id INTEGER NOT NULL,
    child_id INTEGER NOT NULL,
    sequence INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (parent_id, child_id)
);

-- Profiles assigned to groups.
CREATE TABLE profile_group_item (
    group_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    sequence INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (group_id, item_id)
);

-- Profile sets: the groups a set includes, in order; visible ones are top-level.
CREATE TABLE profile_set_group_inclusive (
    set_id INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    visible INTEGER NOT NULL DEFAULT 0,
    sequence INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (set_id, group_id)
);

-- Memberships a set drops (also where the profile reaches a top-level group through a child).
CREATE TABLE profile_set_item_exclusive (
    set_id INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    PRIMARY KEY (set_id, group_id, item_id)
);

-- Input sets for the open-file dialog.
CREATE TABLE input_set (
    id INTEGER PRIMARY KEY,
    name TEXT,
    support_allfiles INTEGER NOT NULL DEFAULT 0
);

-- One file type: display name, ";"-separated "*.ext" patterns, audio type when audio_fmt is nonzero.
CREATE TABLE input_filter (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    extern_fmt TEXT NOT NULL,
    audio_fmt INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE input_set_filter (
    set_id INTEGER NOT NULL,
    filter_id INTEGER NOT NULL,
    PRIMARY KEY (set_id, filter_id)
);

CREATE INDEX profile_group_item_by_group ON profile_group_item (group_id, sequence);
CREATE INDEX profile_group_group_by_parent ON profile_group_group (parent_id, sequence);
