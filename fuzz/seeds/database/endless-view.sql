-- Seed for the database harness, run after the sample catalogue's own SQL: the
-- set table becomes a view whose rows never end.
DROP TABLE profile_set_group_inclusive;
CREATE VIEW profile_set_group_inclusive AS
    WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)
    SELECT 1 AS set_id, n AS group_id, 1 AS visible, n AS sequence FROM r;
