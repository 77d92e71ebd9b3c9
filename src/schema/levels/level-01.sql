-- level: 1
-- rule: A
-- E-mail address of a partner's contact person. The contacts are the table Inv_BP_C itself, so there is
-- no separate view to define again.
-- add-column: Inv_BP_C Email VARCHAR(100) DEFAULT ''
UPDATE Inv_BP_C SET Email = '' WHERE Email IS NULL;
