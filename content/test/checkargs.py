"""The command line of the content checks that read the game's source, the content generators
and the content sources: SOURCE_DIR TOOLS_DIR CONTENT_DIR."""
import sys


def source_tools_content(usage):
    """The three folders of the command line, the generators' folder put first on the module
    path; None, with the usage printed, for any other command line."""
    if len(sys.argv) != 4:
        print(usage)
        return None
    source_dir, tools_dir, content_dir = sys.argv[1:]
    sys.path.insert(0, tools_dir)
    return source_dir, tools_dir, content_dir
