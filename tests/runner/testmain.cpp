// The test programs' main: GoogleTest's run, and with DBD_TEST_RESULTS naming a folder, the verdict
// of every test that runs in a file of its own there (testrun.cmake reads them). The test command
// runs a program's tests in a few groups, one process per group, so that each program start and
// each shared set-up is paid once per group rather than once per test; CTest still reports every
// test on its own from its file.
//
// A test's file is named by its full name (suite.test) with every '/' written as '@'. It holds
// "PASSED", "SKIPPED" or "FAILED" on its first line, then the places and messages of its failed
// checks. The files of the tests about to run are removed first, so that a group that ends early
// (a crash, a sanitizer report) leaves no verdict of an earlier run behind for the tests it did
// not reach. With DBD_TEST_RESULTS the program ends with 0 when it ran to its end with no failure
// outside the tests: each failed test fails in CTest on its own, and the others of its group pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

class ResultFiles : public ::testing::EmptyTestEventListener
{
public:
    explicit ResultFiles(const std::string& sFolder) : m_sFolder(sFolder) {}

    void OnTestProgramStart(const ::testing::UnitTest& unit) override
    {
        for (int i = 0; i < unit.total_test_suite_count(); ++i)
        {
            const ::testing::TestSuite* pSuite = unit.GetTestSuite(i);
            for (int j = 0; j < pSuite->total_test_count(); ++j)
            {
                const ::testing::TestInfo* pTest = pSuite->GetTestInfo(j);
                if (pTest->should_run())
                    std::remove(pathOf(*pTest).c_str());
            }
        }
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult* pResult = test.result();
        std::string sText = pResult->Failed()    ? "FAILED\n"
                            : pResult->Skipped() ? "SKIPPED\n"
                                                 : "PASSED\n";
        for (int i = 0; i < pResult->total_part_count(); ++i)
        {
            const ::testing::TestPartResult& part = pResult->GetTestPartResult(i);
            if (part.type() == ::testing::TestPartResult::kSuccess)
                continue;
            sText += std::string(part.file_name() ? part.file_name() : "?") + ":" +
                     std::to_string(part.line_number()) + ": " + part.message() + "\n";
        }
        const std::string sPath = pathOf(test);
        std::FILE* pFile = std::fopen(sPath.c_str(), "w");
        if (!pFile || std::fputs(sText.c_str(), pFile) < 0 || std::fclose(pFile) != 0)
        {
            std::fprintf(stderr, "cannot write the verdict file %s\n", sPath.c_str());
            std::abort();
        }
    }

private:
    std::string pathOf(const ::testing::TestInfo& test) const
    {
        std::string sName = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : sName)
        {
            if (c == '/')
                c = '@';
        }
        return m_sFolder + "/" + sName;
    }

    std::string m_sFolder;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* pszFolder = std::getenv("DBD_TEST_RESULTS");
    if (!pszFolder)
        return RUN_ALL_TESTS();
    ::testing::UnitTest* pUnit = ::testing::UnitTest::GetInstance();
    pUnit->listeners().Append(new ResultFiles(pszFolder));
    const int nRunResult = RUN_ALL_TESTS();
    (void)nRunResult;
    // A failed test is reported by its own file; the group fails only for what no test's file
    // holds: a failure outside every test. A group that ends early (a crash, a sanitizer report)
    // never gets here and fails with the tests it did not reach.
    return pUnit->ad_hoc_test_result().Failed() ? 1 : 0;
}
