-- Demo database of Kalvento: a small wholesale business.
-- kalvento-make-demo-db fills it with made-up, reproducible data.

CREATE TABLE categories (
    category_id   INTEGER PRIMARY KEY,
    name          VARCHAR(30) NOT NULL,
    description   VARCHAR(80)
);

CREATE TABLE products (
    product_id     INTEGER PRIMARY KEY,
    category_id    INTEGER NOT NULL REFERENCES categories (category_id),
    name           VARCHAR(40) NOT NULL,
    unit_price     DECIMAL(10, 2) NOT NULL,
    units_in_stock INTEGER NOT NULL,
    discontinued   BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE customers (
    customer_id  INTEGER PRIMARY KEY,
    company      VARCHAR(40) NOT NULL,
    contact      VARCHAR(40),
    city         VARCHAR(30),
    country      VARCHAR(30),
    phone        VARCHAR(20),
    since        DATE
);

CREATE TABLE orders (
    order_id      INTEGER PRIMARY KEY,
    customer_id   INTEGER NOT NULL REFERENCES customers (customer_id),
    order_date    DATE NOT NULL,
    shipped_date  DATE,
    ship_city     VARCHAR(30),
    freight       DECIMAL(10, 2) NOT NULL
);

CREATE TABLE order_lines (
    line_id     INTEGER PRIMARY KEY,
    order_id    INTEGER NOT NULL REFERENCES orders (order_id),
    product_id  INTEGER NOT NULL REFERENCES products (product_id),
    quantity    INTEGER NOT NULL,
    unit_price  DECIMAL(10, 2) NOT NULL,
    discount    REAL NOT NULL DEFAULT 0
);

CREATE INDEX order_lines_by_order ON order_lines (order_id);
CREATE INDEX orders_by_customer ON orders (customer_id);

-- One row per order with its customer and its value after discounts.
CREATE VIEW order_totals AS
SELECT o.order_id, o.order_date, c.company, c.city, c.country,
       COUNT(*) AS lines,
       ROUND(SUM(l.quantity * l.unit_price * (1 - l.discount)), 2) AS total
FROM orders o
JOIN customers c ON c.customer_id = o.customer_id
JOIN order_lines l ON l.order_id = o.order_id
GROUP BY o.order_id;
