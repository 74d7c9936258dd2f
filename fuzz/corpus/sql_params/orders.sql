SELECT order_id, order_date, company, country, total FROM order_totals ORDER BY order_id
