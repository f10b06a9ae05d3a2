#pragma once

// The screens of other folders that the collection screens lead to.
namespace collection_exits {

void openHomeScreen();

}  // namespace collection_exits
