#pragma once

#include "platform/http.h"

#include <QUrl>

#include <functional>

/// What the program does where another account's program holds the server's address: it sends that program
/// nothing, and tells the user so.
namespace kit {

/// The alert that nothing was sent and why: another account's program answers at the server's address, or
/// the kernel would not tell whose program does. In place of any wait notice. The handler to give a request
/// as `refused`.
void alertRefused(platform::http::Refusal why);

/// Opens a page of the server in the browser, unless another account's program holds its address, or the
/// kernel would not tell whose program does, which the alert then tells: the browser would hand it the
/// page's address, with the secret name of the PDF or file in it. The kernel is asked off the window's
/// thread, and the page opens after the call. `failed` is as for the desktop's openInBrowser.
void openServerPage(const QUrl& address, std::function<void()> failed = {});

} // namespace kit
