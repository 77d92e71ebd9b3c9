-- level: 33
-- rule: C
-- The database function that writes numbers in words for the printed documents (PostgreSQL; SQLite gets it
-- from the program when the connection opens).
-- only: postgres
create or replace function fc_terbilang_ratus(integer) returns text
  language sql immutable strict as $f$
    select case when $1 <= 0 or $1 > 999 then '' else
      case when $1 / 100 = 0 then '' when $1 / 100 = 1 then 'Seratus '
           else (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[$1 / 100] || 'Ratus ' end
      || case when $1 % 100 > 19
              then (array['Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[($1 % 100) / 10 - 1] || 'puluh '
                   || case when $1 % 10 > 0
                           then (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan '])[$1 % 10]
                           else '' end
              when $1 % 100 > 0
              then (array['Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ','Delapan ','Sembilan ','Sepuluh ',
                          'Sebelas ','Dua belas ','Tiga belas ','Empat belas ','Lima belas ','Enam belas ','Tujuh belas ',
                          'Delapan belas ','Sembilan belas '])[$1 % 100]
              else '' end
    end $f$;
-- only: postgres
create or replace function fc_terbilang_bulat(bigint) returns text
  language sql immutable strict as $f$
    select case when $1 / 1000000000000 = 0 then ''
                when $1 / 1000000000000 < 1000 then fc_terbilang_ratus(cast($1 / 1000000000000 as integer)) || 'Trilyun '
                else case when $1 / 1000000000000000 = 1 then 'Seribu '
                          else fc_terbilang_ratus(cast($1 / 1000000000000000 as integer)) || 'Ribu ' end
                     || fc_terbilang_ratus(cast(($1 / 1000000000000) % 1000 as integer)) || 'Trilyun ' end
        || case when ($1 / 1000000000) % 1000 = 0 then ''
                else fc_terbilang_ratus(cast(($1 / 1000000000) % 1000 as integer)) || 'Milyar ' end
        || case when ($1 / 1000000) % 1000 = 0 then ''
                else fc_terbilang_ratus(cast(($1 / 1000000) % 1000 as integer)) || 'Juta ' end
        || case when ($1 / 1000) % 1000 = 0 then '' when ($1 / 1000) % 1000 = 1 then 'Seribu '
                else fc_terbilang_ratus(cast(($1 / 1000) % 1000 as integer)) || 'Ribu ' end
        || fc_terbilang_ratus(cast($1 % 1000 as integer))
  $f$;
-- only: postgres
create or replace function fc_terbilang(numeric) returns text
  language sql immutable strict as $f$
    select case when abs($1) >= 1000000000000000000 then '' else
      case when $1 < 0 then 'Negatif ' else '' end
      || coalesce(nullif(fc_terbilang_bulat(cast(trunc(round(abs($1), 4)) as bigint)), ''), 'Nol ')
      || coalesce('Koma ' || (select string_agg((array['Nol ','Satu ','Dua ','Tiga ','Empat ','Lima ','Enam ','Tujuh ',
                                                       'Delapan ','Sembilan '])[cast(t.d as integer) + 1], '' order by t.i)
                              from unnest(string_to_array(nullif(rtrim(split_part(cast(round(abs($1), 4) as text), '.', 2), '0'), ''),
                                                          null)) with ordinality as t(d, i)), '')
    end $f$;
