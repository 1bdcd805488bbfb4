#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Clip;
}

/// The facades through which anything raises a dialog without holding it. Subjects are plain text and
/// bodies markup. Until the shell has linked its dialog, a facade does nothing.
namespace kit {

class alert;
class chmurka;
class confirm;
class komunikat;

/// May be empty. A question can outlive who asked it, so wrap an answer that captures with guarded().
using Answer = std::function<void()>;

struct alert_connection {
    static inline std::weak_ptr<alert> o_alert;
    static void set_link(const std::shared_ptr<alert>& dialog) { o_alert = dialog; }
    static void set_alert(const QString& subject = {}, const QString& body = {}, const QString& param = {});
};

struct confirm_connection {
    static inline std::weak_ptr<confirm> o_confirm;
    static void set_link(const std::shared_ptr<confirm>& dialog) { o_confirm = dialog; }
    static void set_confirm(Answer onYes, Answer onNo = {}, Answer onCancel = {}, const QString& subject = {},
                            const QString& body = {});
};

struct komunikat_connection {
    static inline std::weak_ptr<komunikat> o_komunikat;
    static void set_link(const std::shared_ptr<komunikat>& dialog) { o_komunikat = dialog; }
    static void set_komunikat(const QString& subject = {}, const QString& body = {});
    static void clear_komunikat();
};

struct chmurka_connection {
    static inline std::weak_ptr<chmurka> o_chmurka;
    static void set_link(const std::shared_ptr<chmurka>& dialog) { o_chmurka = dialog; }
    static void set_chmurka(const std::shared_ptr<platform::Clip>& target, const QString& subject = {},
                            const QString& body = {}, const QString& clipList = {});
};

} // namespace kit
