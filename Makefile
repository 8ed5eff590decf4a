.PHONY: run test format

run:
	scripts/run.sh

test:
	scripts/test.sh

format:
	find engine cli app platform tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs -r clang-format -i
