-- Brings a business database made by an earlier business.sql up to date (PostgreSQL): only
-- indexes are added, no row or column changes. Every statement may be run again; statements are
-- separated by lines holding only "/", as in business.sql.

-- The look-up of a document by its number with blanks around it ignored.
CREATE INDEX IF NOT EXISTS IX_SupplyingHd_DVDNoTrim ON SupplyingHd (TRIM(DVDNo))
/
-- "Contains" searches of customer and product names (LIKE / ILIKE '%part%') read a trigram
-- index where the server has pg_trgm. A server that cannot create the extension (not installed,
-- or the login may not create it) keeps the plain indexes: the searches then scan the table and
-- find the same rows.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm') THEN
        BEGIN
            CREATE EXTENSION pg_trgm;
        EXCEPTION WHEN OTHERS THEN
            RETURN;
        END;
    END IF;
    IF to_regclass('ix_customer_nametrgm') IS NULL THEN
        CREATE INDEX IX_Customer_NameTrgm ON Customer USING gin (Name gin_trgm_ops);
    END IF;
    IF to_regclass('ix_product_thainametrgm') IS NULL THEN
        CREATE INDEX IX_Product_ThaiNameTrgm ON Product USING gin (ThaiName gin_trgm_ops);
    END IF;
END
$$
/
