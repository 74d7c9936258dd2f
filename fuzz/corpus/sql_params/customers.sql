SELECT c.customer_id, c.company, c.contact, c.city, c.country, c.phone, c.since,
       COUNT(DISTINCT o.order_id) AS orders,
       ROUND(COALESCE(SUM(l.quantity * l.unit_price * (1 - l.discount)), 0), 2) AS turnover
FROM customers c
LEFT JOIN orders o ON o.customer_id = c.customer_id
LEFT JOIN order_lines l ON l.order_id = o.order_id
GROUP BY c.customer_id ORDER BY c.company
