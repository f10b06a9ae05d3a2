#pragma once

#include <string>

struct User;

// Keeps the user id and the token of a sign-in for the next launch, but only when the server
// sent both: a blank one would replace a working sign-in with one that cannot work.
void keepSignIn(const User& user, const std::string& token);
