-- Seed for the database harness, run after the sample catalogue's own SQL:
-- negative ids, ids past the 16 bits the model packs, 64-bit ids that 32 bits would
-- cut to existing ones, and ids repeated in tables without a primary key.
INSERT INTO profile_group (id, name) VALUES (-1, 'Minus'), (65536, 'Wide'), (4294967297, 'Cut to 1');
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, -1, 1, 80), (1, 65536, 1, 81), (1, 4294967297, 1, 82);
INSERT INTO profile_item (id, name) VALUES (-5, 'Minus'), (65535, 'Group marker'), (4294967298, 'Cut to 2');
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT group_id, -5, 70 FROM profile_set_group_inclusive WHERE set_id = 1;
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT group_id, 65535, 71 FROM profile_set_group_inclusive WHERE set_id = 1;
INSERT INTO profile_group_item (group_id, item_id, sequence) SELECT group_id, 4294967298, 72 FROM profile_set_group_inclusive WHERE set_id = 1;
INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (-1, 1, 0), (65536, 1, 0);
CREATE TABLE item_copy AS SELECT * FROM profile_item;
INSERT INTO item_copy SELECT * FROM profile_item WHERE id % 3 = 0;
UPDATE item_copy SET name = 'Impostor ' || id WHERE rowid > (SELECT count(*) FROM profile_item);
DROP TABLE profile_item;
ALTER TABLE item_copy RENAME TO profile_item;
CREATE TABLE group_copy AS SELECT * FROM profile_group;
INSERT INTO group_copy SELECT * FROM profile_group;
DROP TABLE profile_group;
ALTER TABLE group_copy RENAME TO profile_group;
