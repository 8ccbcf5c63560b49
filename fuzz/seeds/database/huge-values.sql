-- Seed for the database harness, run after the sample catalogue's own SQL: views
-- whose values are blobs of hundreds of megabytes made from nothing, one behind a
-- compound view (where SQLite itself would store them) and one in a plain view.
ALTER TABLE profile_group_item RENAME TO stored_group_item;
CREATE VIEW profile_group_item AS SELECT group_id, item_id, sequence FROM stored_group_item
    UNION ALL SELECT group_id, zeroblob(400000000), 99 FROM stored_group_item WHERE item_id % 5 = 0;
ALTER TABLE input_filter RENAME TO stored_input_filter;
CREATE VIEW input_filter AS SELECT id, CASE WHEN id % 2 = 0 THEN zeroblob(400000000) ELSE name END AS name, extern_fmt, audio_fmt
    FROM stored_input_filter;
