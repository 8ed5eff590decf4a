// The finder keeps its working values in side tables, drops hopeless regions early, closes up
// its object list in one pass and reuses perpendiculars. This test holds it against a
// straightforward reading of the rules, kept here, on many random pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "BarPicture.h"
#include "image/Barcode1DFinder.h"

namespace vorlinde::test {
namespace {

using Objects = std::vector<std::unique_ptr<ImageObject>>;

// The rules written out step by step, with the working values in the bars' lines.
class ReferenceFinder {
  public:
    // Each pass takes one group off the front of the list, sorts it across the bars, measures its
    // gaps and splits it into runs. The loop always ends, because collectGroup removes at least
    // its seed or empties the list. Groups of six or fewer bars after close-bar removal are
    // dropped whole, which matches the finder's need for seven bars.
    std::vector<BarList> find(Objects& objects) {
        std::vector<BarList> result;
        while (!objects.empty()) {
            Objects group = collectGroup(objects);
            // An empty group comes back only when every remaining object was outside the length
            // limits and was erased, so the list is now empty.
            if (group.empty()) {
                continue;
            }
            Objects sorted = sortAcross(std::move(group));
            measureGaps(sorted);
            if (sorted.size() > 6) {
                for (BarList& run : splitRuns(sorted)) {
                    result.push_back(std::move(run));
                }
            }
        }
        return result;
    }

  private:
    static double length(const ImageObject& o) { return o.getAxisLength(); }

    Objects collectGroup(Objects& objects) {
        // Leading objects outside the limits are erased, not skipped, so they never seed a later
        // group. The seed's limits are inclusive, while members need lengths strictly between 15
        // and 1500.
        while (length(*objects[0]) < 15 || length(*objects[0]) > 1500) {
            objects.erase(objects.begin());
            if (objects.empty()) {
                return {};
            }
        }
        const ImageObject* s = objects[0].get();
        const ImageObject* last = s;
        std::vector<std::size_t> taken{0};
        for (std::size_t i = 1; i < objects.size(); ++i) {
            const ImageObject* o = objects[i].get();
            if (!Barcode1DFinder::sameAngle(o->getLine()->getAngle(), s->getLine()->getAngle(),
                                            5)) {
                continue;
            }
            // The ratio is folded to at least 1, so the order of the pair does not matter. For
            // example, a 40-pixel seed and a 200-pixel bar give 5, which the check below rejects.
            double ratio = length(*s) / length(*o);
            if (ratio < 1) {
                ratio = 1 / ratio;
            }
            if (ratio >= 5.0 || length(*o) <= 15 || length(*o) >= 1500) {
                continue;
            }
            // A bar may line up with the last bar taken instead of the seed, so a chain of small
            // steps can reach bars the seed alone would reject.
            if (!last->isAlignedWith(*o) && !s->isAlignedWith(*o)) {
                continue;
            }
            taken.push_back(i);
            last = o;
        }
        Objects group;
        for (std::size_t index : taken) {
            group.push_back(std::move(objects[index]));
        }
        // The indices are erased from the highest down, so the ones still to erase keep their
        // positions.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        return group;
    }

    Objects sortAcross(Objects group) {
        // The reference line is chosen to cross the seed's perpendicular at a steep angle. When
        // the perpendicular lies within 25 degrees of horizontal, as it does for upright bars, the
        // vertical line x = 0 is used; otherwise the horizontal line y = 0 is used. p0 is the
        // crossing point.
        Line p = group[0]->getLine()->getPerpendicular(500);
        long long k = std::llabs(static_cast<long long>(std::nearbyint(p.getAngle())) % 360);
        Line reference =
            (k < 25 || k > 335 || (155 < k && k < 205)) ? Line(0, 0, 0, 1) : Line(0, 0, 1, 0);
        Point p0 = *reference.intersect(p);
        Objects sorted;
        std::vector<double> keys;
        for (auto& o : group) {
            double d = o->getLine()->distanceToPoint(p0);
            std::size_t at = 0;
            // `!(keys[at] > d)` moves past equal keys, so bars at the same distance keep their
            // object order.
            while (at < keys.size() && !(keys[at] > d)) {
                ++at;
            }
            keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), d);
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(at), std::move(o));
        }
        // The limit is half the first sorted bar's mean width, pixels over axis length, and never
        // below 1.5. A bar 8 pixels wide and 40 long gives 320 / 40 * 0.5 = 4.
        double minGap = sorted[0]->getPixelCount() / sorted[0]->getAxisLength() * 0.5;
        if (minGap < 1.5) {
            minGap = 1.5;
        }
        // Neighbouring pairs are compared from the back. Of a close pair, the shorter bar goes,
        // and on equal lengths the later one (m) goes. A single-bar group does not enter the loop.
        for (std::size_t m = sorted.size() - 1; m >= 1; --m) {
            std::size_t v = m - 1;
            if (keys[m] - keys[v] < minGap) {
                std::size_t drop = length(*sorted[v]) >= length(*sorted[m]) ? m : v;
                sorted.erase(sorted.begin() + static_cast<std::ptrdiff_t>(drop));
                keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(drop));
            }
        }
        return sorted;
    }

    // Each line gets the distance from itself to the next bar's first end point. The last bar
    // keeps 0, because its gap is zeroed while it is the next bar and never overwritten, and 0
    // means there is no following bar.
    static void measureGaps(Objects& list) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            Line* next = list[i + 1]->getLine();
            next->setGap(0);
            list[i]->getLine()->setGap(
                list[i]->getLine()->distanceToPoint(Point(next->x1(), next->y1())));
        }
    }

    // Only positive gaps of unused lines count, and the strict `<` lets the first of equal gaps
    // win. The result is -1 when no such line is left.
    static int smallestGap(const Objects& list) {
        int best = -1;
        double bestGap = 999999;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Line* line = list[i]->getLine();
            if (!line->isUsed() && line->getGap() > 0 && line->getGap() < bestGap) {
                bestGap = line->getGap();
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    // Bars of short runs stay in the list, marked used, until the end, so that later
    // searches can still read their marks.
    static std::vector<BarList> splitRuns(Objects& list) {
        std::vector<std::vector<std::size_t>> runs;
        for (int i0 = smallestGap(list); i0 != -1; i0 = smallestGap(list)) {
            std::vector<std::size_t> run;
            // With bars at a pitch of 6, the limit is 36. A second set starting at column 76
            // leaves a gap under 36, so all 14 bars form one run; a set starting at column 100
            // leaves a gap of over 50 and splits the bars into two runs.
            double limit = 6 * list[i0]->getLine()->getGap();
            // Walking left stops before a bar whose gap to its right exceeds the limit, since that
            // gap lies between it and the run.
            for (int i = i0 - 1; i >= 0; --i) {
                Line* line = list[i]->getLine();
                if (line->isUsed() || line->getGap() > limit) {
                    break;
                }
                line->setUsed(true);
                run.insert(run.begin(), i);
            }
            // Walking right takes in the bar whose gap exceeds the limit, because that gap leads
            // out of the run. The walk also stops at the list's end or at a used bar.
            for (std::size_t i = i0; i < list.size(); ++i) {
                Line* line = list[i]->getLine();
                if (line->isUsed()) {
                    break;
                }
                line->setUsed(true);
                run.push_back(i);
                if (line->getGap() > limit) {
                    break;
                }
            }
            // Shorter runs are dropped, but their bars stay marked used, so no later run can claim
            // them.
            if (run.size() >= 6) {
                runs.push_back(run);
            }
        }
        // Runs come out in the order they were cut, which means smallest gap first, not in
        // position order.
        std::vector<BarList> result;
        for (const auto& run : runs) {
            BarList bars;
            for (std::size_t i : run) {
                bars.push_back(std::move(list[i]));
            }
            result.push_back(std::move(bars));
        }
        return result;
    }
};

// Groups of bars of random widths, pitches and lengths, some turned, some out of level,
// among random blobs.
void drawRandomScene(BarPicture& picture, std::uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const int width = picture.get().getWidth();
    const int height = picture.get().getHeight();
    // There are one to four groups per scene, and a quarter of them are turned so the bars lie
    // across.
    for (int group = pick(1, 4); group > 0; --group) {
        const bool turned = pick(0, 3) == 0;
        int position = pick(0, 150);
        const int start = pick(0, 150);
        for (int bar = pick(3, 20); bar > 0; --bar) {
            const int barWidth = pick(1, 5);
            const int length = pick(10, 60);
            // One bar in ten moves up to 30 pixels along the bars, out of level; the others move
            // at most 2.
            const int offset = pick(0, 9) == 0 ? pick(-30, 30) : pick(-2, 2);
            if (turned) {
                picture.fill(start + offset, position, length, barWidth);
            } else {
                picture.fill(position, start + offset, barWidth, length);
            }
            // The space after each bar is usually 1 to 6 pixels. One time in five it may reach 25,
            // so runs split at large gaps.
            position += barWidth + pick(1, pick(0, 4) == 0 ? 25 : 6);
        }
    }
    for (int blob = pick(0, 30); blob > 0; --blob) {
        picture.fill(pick(0, width - 1), pick(0, height - 1), pick(1, 12), pick(1, 12));
    }
}

// Each run is compared by the start points of its bars, in order.
std::vector<std::vector<Point>> describe(const std::vector<BarList>& runs) {
    std::vector<std::vector<Point>> result;
    for (const BarList& run : runs) {
        std::vector<Point> starts;
        for (const auto& bar : run) {
            starts.push_back(bar->getStart());
        }
        result.push_back(starts);
    }
    return result;
}

TEST(FinderEquivalenceTest, FindsWhatTheStepByStepRulesFind) {
    int candidates = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        BarPicture picture(260, 260);
        drawRandomScene(picture, seed);

        // Each side gets its own vectorisation, because the reference erases objects and writes
        // gaps and used marks into their lines, and the finder consumes the objects it is given.
        VectorizedImage forReference = picture.vectorize();
        std::vector<BarList> expected = ReferenceFinder().find(forReference.getObjects());

        VectorizedImage forFinder = picture.vectorize();
        std::vector<BarList> found;
        for (auto& candidate : Barcode1DFinder().find(forFinder, picture.get())) {
            BarList bars;
            for (const auto& bar : candidate->getBars()) {
                // Each bar is copied, so the finder's candidates turn into BarLists that describe
                // can read like the reference's.
                bars.push_back(std::make_unique<ImageObject>(*bar));
            }
            found.push_back(std::move(bars));
        }
        // Both the order of the runs and the order of the bars within them must agree.
        ASSERT_EQ(describe(found), describe(expected)) << "seed " << seed;
        candidates += static_cast<int>(found.size());
    }
    // Over 300 seeds, more than 100 candidates are required, so the comparison does not pass on
    // empty results alone.
    EXPECT_GT(candidates, 100) << "the scenes should hold many candidates";
}

}  // namespace
}  // namespace vorlinde::test
