-- The lucky wheel: one row per weekly wheel id 1 to 52 (constant 30 names the week's id), all made from
-- one template. Odd weeks feature the chip of head frame 500001 (500101), even weeks that of 500002
-- (500102); both frames take 3 chips. The eight painted prizes, in slot order, are the prizes of the
-- three pools; the chip sits in slot 4. Boxes open at 10, 30 and 60 spins. A won level in five earns a
-- free spin (the advert spin needs exactly four, so this is at least five); a paid spin costs 100 coins;
-- after the week the missing chips cost 150 coins each for 48 hours. When the frame was complete at the
-- wheel's start, frame coins (10015) take the chip's place.
CREATE TABLE WheelConfig (
    Id INTEGER, startTime TEXT, endTime TEXT, unlockLevel INTEGER, freeCountEveryday INTEGER,
    levelCountToFree INTEGER, price INTEGER, giftCount TEXT, giftItems TEXT, showItems TEXT,
    freePoolItems TEXT, coinPoolItems TEXT, welfarePoolItems TEXT, buyItemID INTEGER, buyItemType INTEGER,
    itemPrice INTEGER, buyLimitTime INTEGER, replaceItem TEXT, replaceGiftItems TEXT
);
WITH RECURSIVE week(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM week WHERE id < 52),
chip(id, c) AS (SELECT id, CASE WHEN id % 2 = 1 THEN '500101' ELSE '500102' END FROM week)
INSERT INTO WheelConfig
SELECT id, '-1', '-1', 40018, 1, 5, 100, '10&30&60',
       '10010,100&10002,1_10010,300&' || c || ',1_10010,500&' || c || ',2',
       '10010,50&10002,1&10010,100&10003,1&' || c || ',1&10011,1&10010,200&10013,1',
       '10010,50,30&10002,1,15&10010,100,20&10003,1,15&' || c || ',1,2&10011,1,8&10010,200,5&10013,1,5',
       '10010,50,20&10002,1,15&10010,100,25&10003,1,15&' || c || ',1,3&10011,1,10&10010,200,7&10013,1,5',
       '10010,50,5&10002,1,10&10010,100,25&10003,1,10&' || c || ',1,5&10011,1,15&10010,200,20&10013,1,10',
       CAST(c AS INTEGER), 0, 150, 48, '10015,20,5',
       '10010,100&10002,1_10010,300&10015,20_10010,500&10015,40'
FROM chip;
