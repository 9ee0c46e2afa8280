// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/mistake_review.h"

#include <utility>

namespace salim {

void MistakeReview::start_game() {
    level_.clear();
    game_.clear();
    close();
}

void MistakeReview::start_level() {
    level_.clear();
    close();
}

void MistakeReview::record(Mistake mistake) {
    game_.push_back(mistake);
    level_.push_back(std::move(mistake));
}

const std::vector<Mistake>& MistakeReview::mistakes(Scope scope) const {
    return scope == Scope::LEVEL ? level_ : game_;
}

bool MistakeReview::open(Scope scope) {
    if (mistakes(scope).empty()) {
        return false;
    }
    scope_ = scope;
    index_ = 0;
    return true;
}

bool MistakeReview::next() {
    if (!is_open()) {
        return false;
    }
    if (index_ + 1 >= count()) {
        close();
        return false;
    }
    ++index_;
    return true;
}

void MistakeReview::previous() {
    if (is_open() && index_ > 0) {
        --index_;
    }
}

void MistakeReview::close() {
    scope_.reset();
    index_ = 0;
}

const Mistake* MistakeReview::current() const {
    if (!is_open()) {
        return nullptr;
    }
    const std::vector<Mistake>& list = mistakes(*scope_);
    return index_ < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index_)]
                                                  : nullptr;
}

int MistakeReview::count() const {
    return is_open() ? static_cast<int>(mistakes(*scope_).size()) : 0;
}

}  // namespace salim
