#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

class QIODevice;

namespace server {

/// Reads a kept project's record, a JSON object of texts, from its file a piece at a time, and hands on
/// the texts that are asked for in pieces as it decodes them, so that no record is ever held whole. Unlike
/// Qt's JSON reader, which drops a U+FEFF that a text begins with, it keeps every character.
class RecordReader {
public:
    /// Takes a text in pieces, each of whole characters, and may throw to end the reading.
    using Sink = std::function<void(QStringView)>;
    /// The sink for the member under the key, or none to pass over its value.
    using Choice = std::function<Sink(const QString& key)>;

    /// Why a record cannot be read.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Reads the record to its end, handing each member's text to the sink chosen for it. Throws Damaged
    /// when the record is no JSON object, a text in it is no UTF-8, or a member whose text is asked for
    /// holds something else; what no sink is chosen for is passed over, whatever it holds. Throws
    /// std::runtime_error when the file cannot be read.
    static void read(QIODevice& record, const Choice& choose);
};

} // namespace server
