/*
 * Builds the list of target titles from a window snapshot and finds the row that stands for a
 * given window. Both go through shortenedTitle and the same case-insensitive comparison, so a
 * window is matched by the same rule that listed it.
 */
#include "app/logic/RunningApplications.h"

#include <QString>
#include <algorithm>

namespace vorlinde {
namespace {

QString shortenedTitle(const std::string& title) {
    QString text = QString::fromStdString(title);
    // TITLE_LENGTH counts UTF-16 units. When the last unit kept is the first half of a surrogate
    // pair, that unit is dropped too: a 300-unit title with a pair at indices 253 and 254 keeps
    // 253 units, not 254.
    if (text.size() > RunningApplications::TITLE_LENGTH) {
        qsizetype cut = RunningApplications::TITLE_LENGTH;
        if (text.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        text.truncate(cut);
    }
    return text;
}

bool listed(const std::vector<QString>& titles, const QString& title) {
    return std::any_of(titles.begin(), titles.end(), [&title](const QString& known) {
        return known.compare(title, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

std::vector<std::string> RunningApplications::titles(const std::vector<TopLevelWindow>& windows,
                                                     const std::vector<std::uint64_t>& ownIds) {
    std::vector<QString> titles;
    for (const TopLevelWindow& window : windows) {
        if (!window.visible || std::find(ownIds.begin(), ownIds.end(), window.id) != ownIds.end()) {
            continue;
        }
        const QString title = shortenedTitle(window.title);
        // A title that is empty after cutting is left out. For titles that differ only in case,
        // the first one met stays; with front-most-first input, that is the spelling of the
        // front-most window.
        if (!title.isEmpty() && !listed(titles, title)) {
            titles.push_back(title);
        }
    }
    std::stable_sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    std::vector<std::string> result;
    result.reserve(titles.size());
    for (const QString& title : titles) {
        result.push_back(title.toStdString());
    }
    return result;
}

bool RunningApplications::standsFor(const std::string& listedTitle, const TopLevelWindow& window) {
    // An empty entry never stands for a window, not even for an untitled one.
    return window.visible && !listedTitle.empty() &&
           shortenedTitle(window.title)
                   .compare(QString::fromStdString(listedTitle), Qt::CaseInsensitive) == 0;
}

std::optional<std::size_t> RunningApplications::rowOf(const std::vector<std::string>& titles,
                                                      const TopLevelWindow& window) {
    for (std::size_t row = 0; row < titles.size(); ++row) {
        if (standsFor(titles[row], window)) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace vorlinde
