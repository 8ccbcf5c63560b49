-- Seed for the database harness, run after the sample catalogue's own SQL:
-- every hierarchy edge also the other way round (cycles), group ids as texts
-- that are not plain numbers (one of them trimmed to an included id), icons outside the icon
-- directory and texts XML cannot carry.
INSERT OR IGNORE INTO profile_group_group (parent_id, child_id, sequence)
    SELECT child_id, parent_id, 99 FROM profile_group_group;
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, '1) or (1=1', 1, 90);
INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, '1' || char(160), 1, 91);
UPDATE profile_item SET icon = '../../../../etc/passwd', icon_large = '/dev/zero' WHERE id % 3 = 0;
UPDATE profile_item SET name = name || char(1) || char(65535), description = char(55296) WHERE id % 5 = 0;
INSERT OR IGNORE INTO profile_set_item_exclusive (set_id, group_id, item_id) SELECT 1, group_id, item_id FROM profile_group_item WHERE item_id % 7 = 0;
