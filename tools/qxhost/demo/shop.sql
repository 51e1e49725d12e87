-- A small shop: customers and their orders, with keys and a few rows.
CREATE TABLE customers (
    cust_id INTEGER PRIMARY KEY,
    cust_name VARCHAR(40) NOT NULL,
    city VARCHAR(30)
);
CREATE TABLE orders (
    order_id INTEGER PRIMARY KEY,
    cust_id INTEGER NOT NULL REFERENCES customers (cust_id),
    placed DATE,
    total DECIMAL(10,2)
);
INSERT INTO customers VALUES (1, 'Ada Byron', 'London'), (2, 'Carl Gauss', 'Brunswick'), (3, 'Emmy Noether', 'Erlangen');
INSERT INTO orders VALUES (101, 1, '2026-11-02', 120.50), (102, 1, '2026-11-20', 35.00), (103, 3, '2026-12-01', 410.25);
