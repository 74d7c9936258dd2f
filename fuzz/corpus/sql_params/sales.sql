SELECT c.company, c.city, o.order_id, o.order_date, p.name AS product, l.quantity,
       l.unit_price, ROUND(l.quantity * l.unit_price * (1 - l.discount), 2) AS amount
FROM order_lines l
JOIN orders o ON o.order_id = l.order_id
JOIN customers c ON c.customer_id = o.customer_id
JOIN products p ON p.product_id = l.product_id
ORDER BY c.company, o.order_id, l.line_id
