-- level: 15
-- rule: B
-- Tax exchange rates: the currency rates of kind '1'.
CREATE VIEW Inv_Tax_Rate AS
SELECT Currency_Id, CurDate, CurTipe, ForexRate, NoKMK, TglKMK
  FROM Inv_Currency_Detail
 WHERE CurTipe = '1';
