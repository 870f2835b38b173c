-- Brings a business database made by an earlier business.sql up to date (SQLite): only indexes
-- are added, no row or column changes. Every statement may be run again; statements are
-- separated by lines holding only "/", as in business.sql.

-- The look-up of a document by its number with blanks around it ignored.
CREATE INDEX IF NOT EXISTS IX_SupplyingHd_DVDNoTrim ON SupplyingHd (TRIM(DVDNo))
/
