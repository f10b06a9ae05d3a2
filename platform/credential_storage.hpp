#pragma once

#include <string>

// The platform's protected storage for the one secret the game keeps, the sign-in token.
// Kept apart from the key-value store so that a copy of the settings carries no sign-in.
// The token is never written to the log. Main thread only.
class CredentialStorage {
public:
    // "" when none is stored.
    static std::string getToken();
    // False (and logged, without the token) when it could not be stored; the old token
    // is then still in place.
    static bool setToken(const std::string& token);
};
