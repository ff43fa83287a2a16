#pragma once

#include <functional>

namespace app {

/// Runs a step of opening the company-year and shows what it throws, but keeps quiet when the books have been
/// found damaged: turnBackIfDamaged() says that once, over the company window.
void openingStep(const std::function<void()>& step);

/// When the books being opened have been found damaged: closes them and, once the caller has closed its
/// window, brings the company window back for another company and says over it that the file is damaged and
/// unchanged. Returns whether it did.
bool turnBackIfDamaged();

} // namespace app
