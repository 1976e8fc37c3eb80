// Damage that runs for hundreds of kilobytes (another program's bytes over
// part of a results file, a file of other bytes) is read by the same rule as
// a damaged record or two: with the least damage there is, the intact
// records listed as they lie and kept by the mend, in the memory of a piece
// of the file.
#include "records/DataFiles.h"
#include "records/tests/ReadingOracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::string result(int i) {
    char r[32];
    std::snprintf(r, sizeof r, "K399%02d121426990%d008006%03d", i % 99 + 1, i % 10, i % 1000);
    return r;
}

std::string results(int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) out += result(i);
    return out;
}

std::string otherBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

class LongDamage : public ::testing::Test {
protected:
    void write(const std::string& path, const std::string& bytes) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string bytes(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    QTemporaryDir dir;
};

TEST_F(LongDamage, IsReadWithTheLeastDamageAndItsIntactRecordsKept) {
    struct Case {
        const char* what;
        std::string content;
        std::string intact;  // the records read, in order
    };
    std::vector<Case> cases;
    {
        // 300,000 bytes overwritten, seven bytes into a record.
        std::string overwritten = results(0, 40000);
        overwritten.replace(100007, 300000, otherBytes(300000, 1));
        cases.push_back({"a stretch overwritten in place", overwritten, results(0, 4000) + results(16001, 40000)});
    }
    cases.push_back({"other bytes before the records", otherBytes(200003, 2) + results(0, 20000), results(0, 20000)});
    {
        // Writes cut short about a long stretch of other bytes, with a few
        // records of the file among them: each is read where it lies.
        std::string among = otherBytes(250000, 3), kept;
        for (std::size_t at = 0; at + 25 <= among.size(); at += 37000) {
            among.replace(at, 25, result(static_cast<int>(at)));
            kept += result(static_cast<int>(at));
        }
        cases.push_back({"records among other bytes between pieces",
                         results(0, 12000) + "K3990" + among + "K39" + results(12000, 24000) + "K39901",
                         results(0, 12000) + kept + results(12000, 24000)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::RecordFile file = geo::sessionRecordsFile(dir.path().toStdString() + "/", 2);
        write(file.path(), c.content);
        const auto read = file.readAll();
        ASSERT_TRUE(read.readable()) << read.message;
        std::string listed;
        for (const std::string& r : read.records) listed += r;
        EXPECT_TRUE(listed == c.intact) << listed.size() << " bytes listed, not " << c.intact.size();
        // The damage it was read with: its records that are no entry, its
        // pieces and the piece at its end.
        const long damaged = static_cast<long>(read.damaged.size()) + read.pieces.count + (read.torn.empty() ? 0 : 1);
        EXPECT_EQ(damaged, reading_oracle::leastDamage(reading_oracle::Layout::Results, c.content));
        EXPECT_TRUE(file.mend().ok());
        EXPECT_TRUE(bytes(file.path()) == c.intact);
    }
    // Other bytes only: none of the program's files, left as they are.
    const platform::RecordFile file = geo::sessionRecordsFile(dir.path().toStdString() + "/", 2);
    const std::string other = otherBytes(700000, 4);
    write(file.path(), other);
    EXPECT_NE(file.readAll().message.find("does not seem to be a data file"), std::string::npos);
    EXPECT_FALSE(file.mend().ok());
    EXPECT_TRUE(bytes(file.path()) == other);
}

}  // namespace
