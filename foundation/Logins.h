#pragma once

#include <QString>

namespace qev {

// A database login. Neither part is ever logged or shown.
struct Login {
    QString user, password;
};

// The Firebird server's administrator login and the product's own login, read
// afresh on every call from section "LOGIN" of qev.ini beside the program (keys
// ADMIN_USER, ADMIN_PASSWORD, PRODUCT_USER, PRODUCT_PASSWORD), with the product's
// fixed logins as defaults.
Login adminLogin();
Login productLogin();

}  // namespace qev
