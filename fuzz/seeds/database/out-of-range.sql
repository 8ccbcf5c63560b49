-- Seed for the database harness, run after the sample catalogue's own SQL:
-- integer columns far past int (REALs of 1e300, 64-bit values that 32 bits would
-- cut to small ones), texts and blobs in integer columns and names past the loader's
-- bound of one value.
UPDATE profile_item SET width = 1e300, height = -1e300 WHERE id % 4 = 0;
UPDATE profile_item SET video_bitrate = 4294968796, sample_rate = 9223372036854775807 WHERE id % 4 = 1;
UPDATE profile_item SET channel = -9223372036854775808, audio_bitrate = 'loud', frame_rate = zeroblob(70) WHERE id % 4 = 2;
UPDATE profile_item SET "3d_output" = 2147483648, "3d_depth" = -2147483649, flags = 1.5e10 WHERE id % 4 = 3;
UPDATE profile_item SET name = hex(zeroblob(33000)) WHERE id % 9 = 0;
UPDATE profile_group SET flags = 4294967297, os_restraint = 1e300 WHERE id % 2 = 0;
UPDATE profile_set_group_inclusive SET visible = 4294967296 WHERE group_id % 3 = 0;
UPDATE input_set SET support_allfiles = 4294967296;
UPDATE input_filter SET audio_fmt = 1e300;
