#pragma once

#include <QUrl>

#include <functional>

/// What the program does where another account's program holds the server's address: it sends that program
/// nothing, and tells the user so.
namespace kit {

/// The alert that another account's program answers at the server's address and that nothing was sent, in
/// place of any wait notice. The handler to give a request as `refused`.
void alertStranger();

/// Opens a page of the server in the browser, unless another account's program holds its address, which the
/// alert then tells: the browser would hand it the page's address, with the secret name of the PDF or file
/// in it. `failed` is as for the desktop's openInBrowser.
void openServerPage(const QUrl& address, std::function<void()> failed = {});

} // namespace kit
