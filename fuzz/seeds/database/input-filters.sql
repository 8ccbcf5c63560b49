-- Seed for the database harness, run after the sample catalogue's own SQL:
-- input filter patterns that are not of the form *.ext (wildcards, no dot, two
-- parts, empty parts, separators only), filter ids past int, and a filter whose
-- patterns are all refused, in input set 1.
INSERT OR REPLACE INTO input_set (id, name, support_allfiles) VALUES (1, 'hostile', 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES
    (900, 'Wildcards', '*.mp?;*.[a-z];*.m*', 0),
    (901, 'No dot', '*mka;mkv;.avi', 0),
    (902, 'Two parts', '*.tar.gz;*.gz', 1),
    (903, 'Empty parts', ';;*.ok;;', 0),
    (904, 'Only separators', ';;', 1),
    (905, 'Nothing', '', 0),
    (906, 'Odd;;Name (*.exe)', '*.exe;*.DLL; *.Fine ', 0);
INSERT OR IGNORE INTO input_set_filter (set_id, filter_id) VALUES (1, 900), (1, 901), (1, 902), (1, 903), (1, 904), (1, 905), (1, 906),
    (1, 4294967296), (1, -1);
