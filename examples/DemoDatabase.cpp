/*
 * Creates an SQLite file and fills it with generated products, customers and orders.
 * BuildDemoDatabase works on a temporary file inside one transaction: it runs the schema, lets
 * Fill insert the rows and renames the result into place. Fill writes parents before children,
 * because later rows refer to earlier ones by id and reuse their price or city. All random values
 * come from one TRandom, so adding, removing or moving a draw changes everything generated after
 * it.
 */
#include "examples/DemoDatabase.h"

#include "examples/DemoSchema.h"
#include "platform/core/Exception.h"

#include <sqlite3.h>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace klv::demo {

namespace {

// splitmix64: small, fast and the same everywhere.
class TRandom {
public:
    explicit TRandom(uint64_t seed) : FState(seed) {}
    uint64_t Next() {
        // The state advances by a fixed step with unsigned wraparound; the lines below only mix a
        // copy of it, so the returned value never feeds back into the sequence.
        uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Between(int low, int high)  // inclusive
    {
        // The remainder covers 0 to high - low: Between(1, 7) takes Next() % 7, which is 0 to 6,
        // and adds 1. high must not be below low; at low - 1 the divisor would be zero.
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so
    // the result is at least 0 and always below 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    // As Unit stays below 1, a p of 0 never succeeds and a p of 1 always does.
    bool Chance(double p) { return Unit() < p; }
    template <typename T, size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[Next() % N];
    }

private:
    uint64_t FState;
};

struct TCategory {
    const char* Name;
    const char* Description;
    // Exactly ten names per category; a shorter list would compile and leave null pointers at the
    // end.
    std::array<const char*, 10> Products;
    double BasePrice;
};

const std::array<TCategory, 8> Categories{{
    {"Beverages",
     "Coffee, tea, juices and soft drinks",
     {"Highland Coffee", "Green Tea", "Apple Juice", "Ginger Ale", "Espresso Beans", "Earl Grey",
      "Lemonade", "Cocoa Powder", "Sparkling Water", "Chai Blend"},
     9.0},
    {"Bakery",
     "Breads, biscuits and cakes",
     {"Rye Bread", "Oat Biscuits", "Lemon Cake", "Butter Croissants", "Seeded Rolls",
      "Almond Cookies", "Sourdough Loaf", "Crispbread", "Cinnamon Buns", "Fruit Scones"},
     5.0},
    {"Dairy",
     "Cheeses, butter and cream",
     {"Aged Gouda", "Blue Cheese", "Salted Butter", "Goat Cheese", "Cream Cheese", "Mozzarella",
      "Greek Yoghurt", "Double Cream", "Smoked Cheddar", "Brie"},
     7.5},
    {"Pantry",
     "Oils, sauces, spices and preserves",
     {"Olive Oil", "Tomato Sauce", "Sea Salt", "Black Pepper", "Honey", "Strawberry Jam", "Mustard",
      "Balsamic Vinegar", "Chili Flakes", "Maple Syrup"},
     6.0},
    {"Grains",
     "Pasta, rice and cereals",
     {"Spaghetti", "Basmati Rice", "Rolled Oats", "Couscous", "Penne", "Quinoa", "Polenta",
      "Wild Rice", "Muesli", "Egg Noodles"},
     3.5},
    {"Meat",
     "Prepared meat and poultry",
     {"Smoked Ham", "Chicken Breast", "Beef Jerky", "Salami", "Turkey Slices", "Pork Sausages",
      "Lamb Chops", "Duck Pate", "Bacon", "Meatballs"},
     12.0},
    {"Seafood",
     "Fish and shellfish",
     {"Smoked Salmon", "Tuna Steaks", "Pickled Herring", "Shrimp", "Cod Fillets", "Mussels",
      "Anchovies", "Crab Meat", "Sardines", "Trout"},
     14.0},
    {"Produce",
     "Dried fruit, nuts and vegetables",
     {"Dried Apricots", "Walnuts", "Sun-dried Tomatoes", "Raisins", "Hazelnuts", "Dates",
      "Pine Nuts", "Dried Figs", "Cashews", "Mixed Berries"},
     8.0},
}};

const std::array<const char*, 24> Surnames{
    "Adler",   "Berg",   "Castell",   "Dalton",    "Eriksen", "Fontaine", "Gallo", "Hartmann",
    "Ivanova", "Jansen", "Kowalski",  "Lindqvist", "Moreau",  "Novak",    "Olsen", "Petrov",
    "Quinn",   "Rossi",  "Schneider", "Torres",    "Urban",   "Vidal",    "Weber", "Young"};
const std::array<const char*, 12> CompanyKinds{"Trading",    "Foods",   "Deli",     "Market",
                                               "Provisions", "Grocers", "Imports",  "& Sons",
                                               "Wholesale",  "Kitchen", "Supplies", "Gourmet"};
const std::array<const char*, 20> FirstNames{
    "Anna",  "Ben", "Clara", "David", "Elena", "Felix", "Greta", "Hugo", "Ines",   "Jonas",
    "Karin", "Leo", "Maria", "Nils",  "Olga",  "Pablo", "Rita",  "Sven", "Tereza", "Victor"};

// City, country and dialling code are kept together so that a customer's address and phone number
// match.
struct TCity {
    const char* City;
    const char* Country;
    const char* Dial;
};
const std::array<TCity, 16> Cities{{
    {"Berlin", "Germany", "+49"},
    {"Hamburg", "Germany", "+49"},
    {"Lyon", "France", "+33"},
    {"Paris", "France", "+33"},
    {"Madrid", "Spain", "+34"},
    {"Valencia", "Spain", "+34"},
    {"Stockholm", "Sweden", "+46"},
    {"Gothenburg", "Sweden", "+46"},
    {"Prague", "Czechia", "+420"},
    {"Brno", "Czechia", "+420"},
    {"Amsterdam", "Netherlands", "+31"},
    {"Utrecht", "Netherlands", "+31"},
    {"Kyiv", "Ukraine", "+380"},
    {"Lviv", "Ukraine", "+380"},
    {"London", "United Kingdom", "+44"},
    {"Manchester", "United Kingdom", "+44"},
}};

// First order date; orders spread over three years from here.
const QDate FirstOrderDate(2022, 1, 3);
constexpr int OrderDays = 3 * 365;

// Owns the connection and every statement prepared on it. Any SQLite error it checks becomes an
// EFCreateError, so callers need no return codes.
class TDatabase {
public:
    explicit TDatabase(const QString& path) {
        const QByteArray name = path.toUtf8();
        if (sqlite3_open_v2(name.constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // The message is copied before the close, since it belongs to the handle. The
            // destructor does not run when a constructor throws, so the handle has to be closed
            // here.
            const QString message = QString::fromUtf8(sqlite3_errmsg(FDb));
            sqlite3_close(FDb);  // a failed open still allocates the handle
            throw EFCreateError(
                QStringLiteral("Cannot create the demo database '%1': %2").arg(path, message));
        }
    }
    ~TDatabase() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (sqlite3_stmt* stmt : FStatements) sqlite3_finalize(stmt);
        sqlite3_close(FDb);
    }
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void Exec(const char* sql) {
        if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("Cannot build the demo database"));
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, sql, -1, &stmt, nullptr) != SQLITE_OK)
            Fail(QStringLiteral("Cannot build the demo database"));
        // Recorded for the destructor; callers use the pointer but must not finalize it.
        FStatements.push_back(stmt);
        return stmt;
    }
    // Binds each value in order (int64, double, text or nullptr for Null) and runs the insert.
    template <typename... T>
    void Insert(sqlite3_stmt* stmt, const T&... values) {
        // SQLite numbers parameters from 1, hence the increment before use. The comma fold runs
        // left to right, so the first value lands in the first placeholder.
        int index = 0;
        (Bind(stmt, ++index, values), ...);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            Fail(QStringLiteral("Cannot build the demo database"));
        // Makes the statement ready for the next row; the bindings stay until the next Insert
        // overwrites them.
        sqlite3_reset(stmt);
    }

private:
    static void Bind(sqlite3_stmt* stmt, int i, int64_t v) { sqlite3_bind_int64(stmt, i, v); }
    // Needed besides the int64_t and double overloads: a plain int converts equally well to
    // either, and the call would be ambiguous.
    static void Bind(sqlite3_stmt* stmt, int i, int v) { sqlite3_bind_int64(stmt, i, v); }
    static void Bind(sqlite3_stmt* stmt, int i, double v) { sqlite3_bind_double(stmt, i, v); }
    static void Bind(sqlite3_stmt* stmt, int i, std::nullptr_t) { sqlite3_bind_null(stmt, i); }
    static void Bind(sqlite3_stmt* stmt, int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, because the byte arrays passed in are
        // often temporaries such as the result of IsoDate.
        sqlite3_bind_text(stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    static void Bind(sqlite3_stmt* stmt, int i, const char* v) {
        // SQLITE_STATIC stores just the pointer, so the text must outlive its use by the
        // statement. The callers pass string literals from the constant tables.
        sqlite3_bind_text(stmt, i, v, -1, SQLITE_STATIC);
    }
    [[noreturn]] void Fail(const QString& what) const {
        throw EFCreateError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(FDb)));
    }

    sqlite3* FDb = nullptr;
    std::vector<sqlite3_stmt*> FStatements;
};

// Rounds to two decimals, halves away from zero.
double Cents(double value) { return std::round(value * 100.0) / 100.0; }

QByteArray IsoDate(const QDate& date) { return date.toString(Qt::ISODate).toLatin1(); }

void Fill(TDatabase& db, const TDemoOptions& options) {
    TRandom random(options.Seed);
    const int64_t lines = std::max<int64_t>(options.Lines, 0);
    // An order has 1 to 7 lines, 4 on average, so 5000 lines give 1250 expected orders and 1250 /
    // 25 = 50 customers. The minimum of 1 keeps the date calculation below from dividing by zero
    // when there are 1 to 3 lines.
    const int64_t orders = std::max<int64_t>(1, lines / 4);
    const int customers = static_cast<int>(std::clamp<int64_t>(orders / 25, 20, 5000));

    sqlite3_stmt* category = db.Prepare("INSERT INTO categories VALUES (?, ?, ?)");
    sqlite3_stmt* product = db.Prepare("INSERT INTO products VALUES (?, ?, ?, ?, ?, ?)");
    // Price by product id - 1: the id is the size of the vector just after the push, and the order
    // lines look prices up the same way.
    std::vector<double> prices;
    for (size_t c = 0; c < Categories.size(); ++c) {
        const TCategory& cat = Categories[c];
        db.Insert(category, static_cast<int>(c + 1), cat.Name, cat.Description);
        for (const char* name : cat.Products) {
            // Scales the base price by 0.5 up to 2, so a beverage with base 9.00 costs between
            // 4.50 and 18.00.
            const double price = Cents(cat.BasePrice * (0.5 + 1.5 * random.Unit()));
            prices.push_back(price);
            db.Insert(product, static_cast<int>(prices.size()), static_cast<int>(c + 1), name,
                      price, random.Between(0, 400), random.Chance(0.05) ? 1 : 0);
        }
    }

    sqlite3_stmt* customer = db.Prepare("INSERT INTO customers VALUES (?, ?, ?, ?, ?, ?, ?)");
    // City index by customer id - 1, kept so that an order can be shipped to its customer's city.
    std::vector<size_t> customerCity;
    for (int id = 1; id <= customers; ++id) {
        const auto city =
            static_cast<size_t>(random.Between(0, static_cast<int>(Cities.size()) - 1));
        customerCity.push_back(city);
        const QByteArray company =
            QByteArray(random.Pick(Surnames)) + ' ' + random.Pick(CompanyKinds);
        const QByteArray contact =
            QByteArray(random.Pick(FirstNames)) + ' ' + random.Pick(Surnames);
        const QByteArray phone = QByteArray(Cities[city].Dial) + ' ' +
                                 QByteArray::number(random.Between(100, 999)) + ' ' +
                                 QByteArray::number(random.Between(1000, 9999));
        // Up to ten years of 365 days before the first order, so no customer dates from after an
        // order.
        const QDate since = FirstOrderDate.addDays(-random.Between(0, 3650));
        db.Insert(customer, id, company, contact, Cities[city].City, Cities[city].Country, phone,
                  IsoDate(since));
    }

    sqlite3_stmt* order = db.Prepare("INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* line = db.Prepare("INSERT INTO order_lines VALUES (?, ?, ?, ?, ?, ?)");
    // Three of the five entries are zero, so about 60 percent of the lines have no discount.
    static constexpr std::array<double, 5> Discounts{0.0, 0.0, 0.0, 0.05, 0.1};
    // Orders of 1 to 7 lines until the lines are used up; they are numbered in date order over
    // the period, spread by the expected number of orders.
    int64_t lineId = 0;
    // The number of lines ends the loop, not the number of orders; with no lines wanted there are
    // no orders either.
    for (int64_t id = 1; lineId < lines; ++id) {
        // With 1250 expected orders, order 626 falls 625 * 1095 / 1250 = 547 days after the start.
        // When short orders push the count past the expected one, the surplus all gets the last
        // day of the period.
        const QDate date =
            FirstOrderDate.addDays(std::min<int64_t>(OrderDays - 1, (id - 1) * OrderDays / orders));
        const int cust = random.Between(1, customers);
        const char* city = Cities[customerCity[static_cast<size_t>(cust - 1)]].City;
        const double freight = Cents(2.0 + random.Unit() * 60.0);
        if (random.Chance(0.03))  // not shipped yet
            db.Insert(order, id, cust, IsoDate(date), nullptr, city, freight);
        else
            db.Insert(order, id, cust, IsoDate(date), IsoDate(date.addDays(random.Between(1, 10))),
                      city, freight);
        // The last order is cut to what is left, so the total comes out at exactly the requested
        // number of lines.
        const int64_t count = std::min<int64_t>(lines - lineId, random.Between(1, 7));
        for (int64_t n = 0; n < count; ++n) {
            const int productIndex = random.Between(0, static_cast<int>(prices.size()) - 1);
            db.Insert(line, ++lineId, id, productIndex + 1, random.Between(1, 40),
                      prices[static_cast<size_t>(productIndex)], random.Pick(Discounts));
        }
    }
}

}  // namespace

void BuildDemoDatabase(const QString& path, const TDemoOptions& options) {
    // Beside the target, so the rename stays within one folder. A leftover from an earlier run is
    // removed first, as its tables would clash with the schema.
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    try {
        TDatabase db(temporary);
        // Set before BEGIN, because the synchronous setting cannot change inside a transaction.
        // Without a journal a failed run cannot be rolled back, which is acceptable only because
        // the temporary file is then deleted.
        db.Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        // One transaction for everything, otherwise each insert would be committed on its own.
        db.Exec("BEGIN");
        db.Exec(DemoSchemaSql);
        Fill(db, options);
        db.Exec("COMMIT");
    } catch (...) {
        // The database object has left its scope by now, on success as on failure, so the file is
        // closed before it is removed or renamed.
        QFile::remove(temporary);
        throw;
    }
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw EFCreateError(QStringLiteral("Cannot create the demo database '%1'").arg(path));
    }
}

}  // namespace klv::demo
