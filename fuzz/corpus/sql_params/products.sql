SELECT c.name AS category, p.name, p.unit_price
FROM products p JOIN categories c ON c.category_id = p.category_id
ORDER BY c.name, p.name
