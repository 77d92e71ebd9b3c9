-- level: 29
-- rule: C
-- Tax description code of a tax invoice; invoices that were there before read 0.
-- add-column: Inv_Tax ID_TaxDesc SMALLINT DEFAULT 0
UPDATE Inv_Tax SET ID_TaxDesc = 0 WHERE ID_TaxDesc IS NULL;
