SELECT * FROM t WHERE a = :a AND b = ':not' -- :c
/* :d */ AND e::int = :E and f = :a