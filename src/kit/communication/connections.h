#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Clip;
}

/// The facades through which anything raises a dialog without holding it. Subjects are plain text and
/// bodies markup. The shell links each to a way of building its dialog, which is built when first raised.
/// Until the shell has linked it, and once the shell is gone, a facade does nothing.
namespace kit {

class alert;
class chmurka;
class confirm;
class komunikat;

/// May be empty. A question can outlive who asked it, so wrap an answer that captures with guarded().
using Answer = std::function<void()>;

/// One of the shell's dialogs, built by the shell's function when first raised. The function answers null
/// once the shell is gone.
template <class Dialog>
class DialogLink {
public:
    using Build = std::function<std::shared_ptr<Dialog>()>;

    void set(Build build)
    {
        m_build = std::move(build);
        m_dialog.reset();
    }
    /// Builds the dialog if it has not been built.
    std::shared_ptr<Dialog> raised()
    {
        auto dialog = m_dialog.lock();
        if (!dialog && m_build)
            m_dialog = dialog = m_build();
        return dialog;
    }
    /// Null while it has not been built.
    std::shared_ptr<Dialog> built() const { return m_dialog.lock(); }

private:
    Build m_build;
    std::weak_ptr<Dialog> m_dialog;
};

struct alert_connection {
    static inline DialogLink<alert> o_alert;
    static void set_link(DialogLink<alert>::Build build) { o_alert.set(std::move(build)); }
    static void set_alert(const QString& subject = {}, const QString& body = {}, const QString& param = {});
};

struct confirm_connection {
    static inline DialogLink<confirm> o_confirm;
    static void set_link(DialogLink<confirm>::Build build) { o_confirm.set(std::move(build)); }
    static void set_confirm(Answer onYes, Answer onNo = {}, Answer onCancel = {}, const QString& subject = {},
                            const QString& body = {});
};

struct komunikat_connection {
    static inline DialogLink<komunikat> o_komunikat;
    static void set_link(DialogLink<komunikat>::Build build) { o_komunikat.set(std::move(build)); }
    static void set_komunikat(const QString& subject = {}, const QString& body = {});
    static void clear_komunikat();
};

struct chmurka_connection {
    static inline DialogLink<chmurka> o_chmurka;
    static void set_link(DialogLink<chmurka>::Build build) { o_chmurka.set(std::move(build)); }
    static void set_chmurka(const std::shared_ptr<platform::Clip>& target, const QString& subject = {},
                            const QString& body = {}, const QString& clipList = {});
};

} // namespace kit
