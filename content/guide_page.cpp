// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/guide_page.h"

#include <iterator>
#include <utility>

namespace salim {

namespace {

constexpr std::string_view ITEM_MARK = "- ";

std::vector<std::vector<std::string>> paragraphs(std::string_view text) {
    std::vector<std::vector<std::string>> found(1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) {
            if (!found.back().empty()) {
                found.emplace_back();
            }
        } else {
            found.back().emplace_back(line);
        }
    }
    if (found.back().empty()) {
        found.pop_back();
    }
    return found;
}

bool is_item(const std::string& line) {
    return line.starts_with(ITEM_MARK);
}

}  // namespace

PageGuide page_guide(std::string_view text) {
    PageGuide guide;
    std::vector<std::vector<std::string>> parts = paragraphs(text);
    if (parts.empty()) {
        return guide;
    }
    guide.title = parts.front().front();
    parts.front().erase(parts.front().begin());
    for (std::size_t index = 0; index < parts.size(); ++index) {
        std::vector<std::string>& lines = parts[index];
        const bool last = index + 1 == parts.size();
        if (lines.size() > 1 && is_item(lines[1])) {
            GuideSection section;
            section.heading = lines.front();
            for (auto line = std::next(lines.begin()); line != lines.end(); ++line) {
                section.items.push_back(is_item(*line) ? line->substr(ITEM_MARK.size()) : *line);
            }
            if (section.heading == GUIDE_HOW_TO_PLAY_HEADING) {
                section.key_items.assign(std::begin(GUIDE_KEY_ITEMS), std::end(GUIDE_KEY_ITEMS));
                section.touch_items.assign(std::begin(GUIDE_TOUCH_ITEMS),
                                           std::end(GUIDE_TOUCH_ITEMS));
            }
            guide.sections.push_back(std::move(section));
            continue;
        }
        if (last && index > 0 && !lines.empty()) {
            lines.pop_back();
        }
        guide.notes.insert(guide.notes.end(), lines.begin(), lines.end());
    }
    return guide;
}

std::vector<std::string> guide_page_texts() {
    std::vector<std::string> texts(std::begin(GUIDE_KEY_ITEMS), std::end(GUIDE_KEY_ITEMS));
    texts.insert(texts.end(), std::begin(GUIDE_TOUCH_ITEMS), std::end(GUIDE_TOUCH_ITEMS));
    for (const std::string_view text :
         {GUIDE_RESEARCH_LINE, GUIDE_RESEARCH_LABEL, GUIDE_RESEARCH_PAGE}) {
        texts.emplace_back(text);
    }
    return texts;
}

}  // namespace salim
