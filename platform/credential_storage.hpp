#pragma once

#include <string>

// The platform's protected storage for the one secret the game keeps, the sign-in token.
// Kept apart from the key-value store so that a copy of the settings carries no sign-in.
// The token is never written to the log. Main thread only.
class CredentialStorage {
public:
    // "" when none is stored, and (logged) when what is stored is not the user's own
    // regular file of at most 4 KiB.
    static std::string getToken();
    // False (and logged, without the token) when it could not be stored or is larger than
    // 4 KiB; the old token is then still in place.
    static bool setToken(const std::string& token);
};
