object MidiForm: TMidiForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Midi'
  ClientHeight = 471
  ClientWidth = 580
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnClose = FormClose
  OnShow = FormShow
  object Channel1Group: TGroupBox
    Left = 8
    Top = 8
    Width = 280
    Height = 370
    Caption = 'Channel 1'
      object Input1AGroup: TGroupBox
        Left = 8
        Top = 20
        Width = 264
        Height = 166
        Caption = 'Input 1'
        object InstrLabel1A: TLabel
          Left = 8
          Top = 18
          Caption = 'Instrument'
        end
        object InstrMemo1A: TMemo
          Left = 8
          Top = 34
          Width = 200
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object InstrUpDown1A: TUpDown
          Left = 209
          Top = 34
          Width = 17
          Height = 25
          Min = 0
          Max = 127
          Position = 74
          Increment = 1
          Wrap = False
          OnClick = InstrUpDown1AClick
        end
        object NoteLabel1A: TLabel
          Left = 8
          Top = 66
          Caption = 'Note'
        end
        object NoteMemo1A: TMemo
          Left = 8
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object RightNoteUpDown1A: TUpDown
          Left = 66
          Top = 82
          Width = 17
          Height = 25
          Min = 36
          Max = 96
          Position = 36
          Increment = 1
          Wrap = False
          OnClick = RightNoteUpDown1AClick
        end
        object GainLabel1A: TLabel
          Left = 100
          Top = 66
          Caption = 'Gain(dB)'
        end
        object VolumeMemo1A: TMemo
          Left = 100
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object VolumeUpDown1A: TUpDown
          Left = 158
          Top = 82
          Width = 17
          Height = 25
          Min = -100
          Max = 100
          Position = 0
          Increment = 1
          Wrap = False
          OnClick = VolumeUpDown1AClick
        end
        object AmplChkBox1A: TCheckBox
          Left = 8
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Amplitude'
          Checked = True
          OnClick = AmplChkBox1AClick
        end
        object FreqChkBox1A: TCheckBox
          Left = 8
          Top = 140
          Width = 90
          Height = 17
          Caption = 'Frequency'
          OnClick = FreqChkBox1AClick
        end
        object MidiEnableChkBox1A: TCheckBox
          Left = 160
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Enable'
          OnClick = MidiEnableChkBox1AClick
        end
      end
      object Input1BGroup: TGroupBox
        Left = 8
        Top = 194
        Width = 264
        Height = 166
        Caption = 'Input 2'
        object InstrLabel1B: TLabel
          Left = 8
          Top = 18
          Caption = 'Instrument'
        end
        object InstrMemo1B: TMemo
          Left = 8
          Top = 34
          Width = 200
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object InstrUpDown1B: TUpDown
          Left = 209
          Top = 34
          Width = 17
          Height = 25
          Min = 0
          Max = 127
          Position = 74
          Increment = 1
          Wrap = False
          OnClick = InstrUpDown1BClick
        end
        object NoteLabel1B: TLabel
          Left = 8
          Top = 66
          Caption = 'Note'
        end
        object NoteMemo1B: TMemo
          Left = 8
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object RightNoteUpDown1B: TUpDown
          Left = 66
          Top = 82
          Width = 17
          Height = 25
          Min = 36
          Max = 96
          Position = 36
          Increment = 1
          Wrap = False
          OnClick = RightNoteUpDown1BClick
        end
        object GainLabel1B: TLabel
          Left = 100
          Top = 66
          Caption = 'Gain(dB)'
        end
        object VolumeMemo1B: TMemo
          Left = 100
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object VolumeUpDown1B: TUpDown
          Left = 158
          Top = 82
          Width = 17
          Height = 25
          Min = -100
          Max = 100
          Position = 0
          Increment = 1
          Wrap = False
          OnClick = VolumeUpDown1BClick
        end
        object AmplChkBox1B: TCheckBox
          Left = 8
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Amplitude'
          Checked = True
          OnClick = AmplChkBox1BClick
        end
        object FreqChkBox1B: TCheckBox
          Left = 8
          Top = 140
          Width = 90
          Height = 17
          Caption = 'Frequency'
          OnClick = FreqChkBox1BClick
        end
        object MidiEnableChkBox1B: TCheckBox
          Left = 160
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Enable'
          OnClick = MidiEnableChkBox1BClick
        end
      end
    end
  object Channel2Group: TGroupBox
    Left = 292
    Top = 8
    Width = 280
    Height = 370
    Caption = 'Channel 2'
      object Input2AGroup: TGroupBox
        Left = 8
        Top = 20
        Width = 264
        Height = 166
        Caption = 'Input 1'
        object InstrLabel2A: TLabel
          Left = 8
          Top = 18
          Caption = 'Instrument'
        end
        object InstrMemo2A: TMemo
          Left = 8
          Top = 34
          Width = 200
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object InstrUpDown2A: TUpDown
          Left = 209
          Top = 34
          Width = 17
          Height = 25
          Min = 0
          Max = 127
          Position = 74
          Increment = 1
          Wrap = False
          OnClick = InstrUpDown2AClick
        end
        object NoteLabel2A: TLabel
          Left = 8
          Top = 66
          Caption = 'Note'
        end
        object NoteMemo2A: TMemo
          Left = 8
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object RightNoteUpDown2A: TUpDown
          Left = 66
          Top = 82
          Width = 17
          Height = 25
          Min = 36
          Max = 96
          Position = 36
          Increment = 1
          Wrap = False
          OnClick = RightNoteUpDown2AClick
        end
        object GainLabel2A: TLabel
          Left = 100
          Top = 66
          Caption = 'Gain(dB)'
        end
        object VolumeMemo2A: TMemo
          Left = 100
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object VolumeUpDown2A: TUpDown
          Left = 158
          Top = 82
          Width = 17
          Height = 25
          Min = -100
          Max = 100
          Position = 0
          Increment = 1
          Wrap = False
          OnClick = VolumeUpDown2AClick
        end
        object AmplChkBox2A: TCheckBox
          Left = 8
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Amplitude'
          Checked = True
          OnClick = AmplChkBox2AClick
        end
        object FreqChkBox2A: TCheckBox
          Left = 8
          Top = 140
          Width = 90
          Height = 17
          Caption = 'Frequency'
          OnClick = FreqChkBox2AClick
        end
        object MidiEnableChkBox2A: TCheckBox
          Left = 160
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Enable'
          OnClick = MidiEnableChkBox2AClick
        end
      end
      object Input2BGroup: TGroupBox
        Left = 8
        Top = 194
        Width = 264
        Height = 166
        Caption = 'Input 2'
        object InstrLabel2B: TLabel
          Left = 8
          Top = 18
          Caption = 'Instrument'
        end
        object InstrMemo2B: TMemo
          Left = 8
          Top = 34
          Width = 200
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object InstrUpDown2B: TUpDown
          Left = 209
          Top = 34
          Width = 17
          Height = 25
          Min = 0
          Max = 127
          Position = 74
          Increment = 1
          Wrap = False
          OnClick = InstrUpDown2BClick
        end
        object NoteLabel2B: TLabel
          Left = 8
          Top = 66
          Caption = 'Note'
        end
        object NoteMemo2B: TMemo
          Left = 8
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object RightNoteUpDown2B: TUpDown
          Left = 66
          Top = 82
          Width = 17
          Height = 25
          Min = 36
          Max = 96
          Position = 36
          Increment = 1
          Wrap = False
          OnClick = RightNoteUpDown2BClick
        end
        object GainLabel2B: TLabel
          Left = 100
          Top = 66
          Caption = 'Gain(dB)'
        end
        object VolumeMemo2B: TMemo
          Left = 100
          Top = 82
          Width = 57
          Height = 25
          Alignment = taCenter
          ReadOnly = True
          WantReturns = False
        end
        object VolumeUpDown2B: TUpDown
          Left = 158
          Top = 82
          Width = 17
          Height = 25
          Min = -100
          Max = 100
          Position = 0
          Increment = 1
          Wrap = False
          OnClick = VolumeUpDown2BClick
        end
        object AmplChkBox2B: TCheckBox
          Left = 8
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Amplitude'
          Checked = True
          OnClick = AmplChkBox2BClick
        end
        object FreqChkBox2B: TCheckBox
          Left = 8
          Top = 140
          Width = 90
          Height = 17
          Caption = 'Frequency'
          OnClick = FreqChkBox2BClick
        end
        object MidiEnableChkBox2B: TCheckBox
          Left = 160
          Top = 120
          Width = 90
          Height = 17
          Caption = 'Enable'
          OnClick = MidiEnableChkBox2BClick
        end
      end
    end
  object MidiVolumeGroup: TGroupBox
    Left = 8
    Top = 384
    Width = 564
    Height = 79
    Caption = 'Midi Volume'
    object VolumeControlLabel: TLabel
      Left = 8
      Top = 20
      Caption = 'Volume Control'
    end
    object ToneVolume: TTrackBar
      Left = 8
      Top = 36
      Width = 300
      Height = 33
      Min = 1
      Max = 18
      Position = 1
      OnChange = ToneVolumeChange
    end
  end
end
