-- A store as the first layout wrote it, by hand, so that every later layout is shown to
-- open it with nothing lost. Do not change it: it stands for files already on players' disks.
CREATE TABLE current (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  state BLOB NOT NULL,
  settings BLOB NOT NULL,
  credit_in INTEGER NOT NULL,
  staked INTEGER NOT NULL,
  won INTEGER NOT NULL,
  gamble_risked INTEGER NOT NULL,
  gamble_returned INTEGER NOT NULL,
  games INTEGER NOT NULL,
  free_games INTEGER NOT NULL,
  gambles INTEGER NOT NULL
);
CREATE TABLE games (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  time INTEGER NOT NULL,
  record BLOB NOT NULL
);
-- credit in past 2^63, as SQLite's signed integers hold it: 2^63 + 7.
INSERT INTO current VALUES (1, X'5651475301000102030405', X'0A0B0C', -9223372036854775801,
                            3400, 2900, 400, 800, 170, 30, 12);
INSERT INTO games (id, time, record) VALUES (1, 1700000000001, X'AA01');
INSERT INTO games (id, time, record) VALUES (2, 1700000060002, X'BB0202');
INSERT INTO games (id, time, record) VALUES (5, 1700000120005, X'CC030303');
PRAGMA user_version = 1;
